/*
 * Runs the three scan screens. The equipment scan decodes the code's JSON key, finds that piece in
 * the form's record and pushes the equipment form with everything it needs. The check scan sends
 * the code to the server and shows what it says. The padlock scan looks the code up on the lock
 * server, vets the record with failedCheck, then stores it in currentLockdata() or clears it,
 * tells listeners through kCloseOpenNotification and pops itself. A refused equipment code, or a
 * code that cannot be decoded, shows an alert whose button resumes scanning.
 */
#include "app/qiesongdian/PowerCodeScans.h"

#include "app/account/LoginRouting.h"
#include "app/core/GlobalConstants.h"
#include "app/qiesongdian/LockServer.h"
#include "app/qiesongdian/QiesongdianRequests.h"
#include "app/widgets/ScanResult.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Toast.h"

namespace app {

namespace {

const QString kHint = QStringLiteral("提示");
const QString kUnreadableCode = QStringLiteral("二维码解析失败，重新扫码");

// An alert "提示" with one button that resumes scanning on `screen` while it is still there.
void alertAndResume(ScanBarViewController* screen, const QString& message, const QString& button)
{
    auto* alert = new ui::AlertController(kHint, message, ui::AlertController::Style::Alert);
    alert->addAction(button, ui::AlertController::ActionStyle::Default,
                     platform::bound(screen, [screen] { screen->runAppearAgain(); }));
    screen->present(alert);
}

// Posts kCloseOpenNotification with "CloseOpenvalue" set to the text "true" after a refused
// padlock and "false" after an accepted one.
void postCloseOpen(const char* value)
{
    platform::NotificationCenter::defaultCenter().post(
        kCloseOpenNotification, QVariantMap{{QStringLiteral("CloseOpenvalue"), QString::fromLatin1(value)}});
}

// The lookup's working, for the console: the key, where it stands in the form and what the form's
// lists hold there. The record itself names people and stays off the console.
void logEquipmentLookup(const QString& key, const QiesongdianData& record)
{
    platform::log::info(QStringLiteral("设备码==") + key);
    QStringList lengths;
    // Each name is paired with its field so the log can print lines such as "scankey(3) pdsname(3)
    // ...", with the lengths counted by equipmentList.
    const std::pair<const char*, const std::optional<QString>*> lists[] = {
        {"scankey", &record.scankey}, {"pdsname", &record.pdsname}, {"sbname", &record.sbname},
        {"beizhu", &record.beizhu},   {"operate", &record.operate}, {"pno", &record.pno},
        {"sbno", &record.sbno},       {"lockout", &record.lockout}};
    for (const auto& [name, field] : lists)
        lengths.append(QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(equipmentList(*field).size()));
    platform::log::info(QStringLiteral("数组长度 ") + lengths.join(u' '));
    const QStringList operate = equipmentList(record.operate);
    platform::log::info(QStringLiteral("operate==") + operate.join(u','));
    const std::optional<qsizetype> index = equipmentIndex(record, key);
    // A key that is not in the form logs position -1 and no operate entry.
    if (index) {
        platform::log::info(QStringLiteral("operate[%1]==").arg(*index) + equipmentEntry(operate, *index));
        platform::log::info(QStringLiteral("位置==%1").arg(*index));
    } else {
        platform::log::info(QStringLiteral("位置==-1"));
    }
}

} // namespace

// Gives nothing when the text is not a JSON dictionary that decodes as ScanqiesongdianResult; the
// equipment scan and the check scan both refuse such a code locally.
std::optional<QString> equipmentKey(const QString& scannedText)
{
    const auto payload = decodeModel<ScanqiesongdianResult>(dictionaryFromJSONString(scannedText));
    if (!payload)
        return std::nullopt;
    return payload->key;
}

ScanqiesongViewController::ScanqiesongViewController(QObject* parent)
    : ScanBarViewController(Album::hidden, parent)
{
}

void ScanqiesongViewController::setQiesongdianForm(const QString& formmain, const QiesongdianData& record)
{
    m_formmain = formmain;
    // An absent scankey is kept as empty text.
    m_keys = record.scankey.value_or(QString());
    m_record = record;
}

void ScanqiesongViewController::refuse(const QString& message, const QString& button)
{
    alertAndResume(this, message, button);
}

void ScanqiesongViewController::handleScannedText(const QString& text)
{
    platform::log::info(QStringLiteral("二维码内容") + text);
    const std::optional<QString> key = equipmentKey(text);
    // Refusals resume scanning once the user presses the alert's button; a successful read pushes
    // a new screen instead.
    if (!key)
        return refuse(kUnreadableCode, QStringLiteral("确认"));
    // Without a form record an empty one is read, so the lookup still runs and reports its own
    // refusal.
    const QiesongdianData record = m_record.value_or(QiesongdianData{});
    logEquipmentLookup(*key, record);
    const auto read = readEquipmentPiece(record, *key);
    if (const auto* refusal = std::get_if<EquipmentRefusal>(&read)) {
        // Every refusal case returns, so the std::get below only ever sees an EquipmentPiece.
        switch (*refusal) {
        case EquipmentRefusal::notInForm:
            return refuse(QStringLiteral("此设备信息不存在于此表单内，请扫描正确的设备"));
        case EquipmentRefusal::incomplete:
            return refuse(QStringLiteral("此表单内信息数据不完整"));
        case EquipmentRefusal::done:
            return refuse(QStringLiteral("此设备已完成，不可继续处理，请更换设备扫码操作"));
        }
    }
    const auto& piece = std::get<EquipmentPiece>(read);
    ui::NavigationController* navigation = navigationController();
    // With no navigation controller the scan simply stops, with no alert and no resumed scanning.
    if (!navigation)
        return;
    // A missing screen registration is logged and scanning resumes, so the user can try again.
    if (!mainStoryboard().contains(EquipmentFormScreenName)) {
        platform::log::warning(QStringLiteral("no screen registered as \"%1\"").arg(EquipmentFormScreenName));
        return runAppearAgain();
    }
    ui::ViewController* form = mainStoryboard().instantiate(EquipmentFormScreenName);
    // A screen that is not an EquipmentFormScreen is still pushed, but without the handover.
    if (auto* taker = dynamic_cast<EquipmentFormScreen*>(form)) {
        EquipmentHandover handover;
        handover.formmain = m_formmain;
        handover.number = piece.number;
        handover.system = record.system.value_or(QString());
        handover.pdsname = piece.pdsname;
        // The handover's pname is filled from the piece's pno.
        handover.pname = piece.pno;
        handover.sbname = piece.sbname;
        handover.sbno = piece.sbno;
        handover.beizhu = piece.beizhu;
        handover.lockout = piece.lockout;
        handover.dutyman = record.dutyman.value_or(QString());
        handover.qsdurlname = record.qsdurlname.value_or(QString());
        handover.scanresult = *key;
        handover.islastsb = piece.last;
        handover.qiesongdiandetailmodel = record;
        taker->setEquipment(handover);
    }
    navigation->push(form, true);
}

ScancheckViewController::ScancheckViewController(QObject* parent)
    : ScanBarViewController(Album::hidden, parent)
{
}

void ScancheckViewController::handleScannedText(const QString& text)
{
    // Only checks locally that the code decodes; the whole scanned text, not just its key, goes to
    // the server.
    if (!equipmentKey(text))
        return alertAndResume(this, kUnreadableCode, QStringLiteral("确认"));
    checkEquipmentCode(
        text, platform::bound(this, [this, text](const ScansshebeiResult& reply) { showEquipmentInfo(reply, text); }),
        platform::bound(this, [this](qint64 code, const QString& message) { handleCheckFailure(code, message); }));
}

void ScancheckViewController::showEquipmentInfo(const ScansshebeiResult& reply, const QString& scannedText)
{
    // The alert shows the server's qrcode, or nothing when it has none, above the raw scanned
    // text.
    auto* alert = new ui::AlertController(QStringLiteral("二维码信息"),
                                          QStringLiteral("设备信息：") + reply.qrcode.value_or(QString())
                                              + u'\n' + scannedText,
                                          ui::AlertController::Style::Alert);
    alert->addAction(QStringLiteral("确认"), ui::AlertController::ActionStyle::Default,
                     platform::bound(this, [this] { runAppearAgain(); }));
    present(alert);
}

void ScancheckViewController::handleCheckFailure(qint64 code, const QString& message)
{
    // The failure's code and message go to the shared remote-login alert, which decides what to
    // show for that code.
    showRemoteLoginAlert(this, code, message);
}

ScanlockViewController::ScanlockViewController(QObject* parent)
    : ScanBarViewController(Album::hidden, parent)
{
}

void ScanlockViewController::handleScannedText(const QString& text)
{
    platform::log::info(QStringLiteral("二维码内容") + text);
    platform::log::info(QStringLiteral("扫码维码url") + url);
    // Marks a lookup as running; both the reply path and the failure path clear it first thing.
    setLookupInFlight(true);
    fetchLockInfo(
        url, text, platform::bound(this, [this](const LockResutdata& reply) { checkScannedLock(reply); }),
        platform::bound(this, [this](qint64 code, const QString& message) { showLockInfoFailure(code, message); }));
}

std::optional<QString> ScanlockViewController::failedCheck(const std::optional<Lockdata>& lock) const
{
    // An absent key is a value of its own: it differs from a present key and equals an absent one.
    // Read in place: a copy built from the two branches is one GCC's -O2 takes for a text never set.
    static const std::optional<QString> absent;
    // keyNumber stays an optional, so the comparisons below treat an absent key as different from
    // empty text. Without a record it is absent.
    const std::optional<QString>& keyNumber = lock ? lock->keyNumber : absent;
    // The checks run in order: scrapped, bound elsewhere (cut form), not bound here (restore
    // form), then an empty lock id. The first one that matches gives the message.
    if (lock && lock->isDiscard == QStringLiteral("1"))
        return QStringLiteral("该锁已被废弃");
    // On the cut form, only a lock with status "1" whose key is present, non-empty and not the
    // scanned equipment's key is refused.
    if (formmain == QStringLiteral("1") && lock && lock->status == QStringLiteral("1")
        && keyNumber != QString() && keyNumber != scanresult)
        return QStringLiteral("该锁已已绑定");
    // On the restore form, an empty key refuses, and so does any key unlike scanresult.
    if (formmain == QStringLiteral("2") && (keyNumber == QString() || keyNumber != scanresult))
        return QStringLiteral("该锁没有和此设备绑定");
    // Only a present, empty lock id matches here; an absent one passes this check.
    if (lock && lock->lockId == QString())
        return QStringLiteral("获取锁id失败，请重新扫码该锁");
    return std::nullopt;
}

void ScanlockViewController::checkScannedLock(const LockResutdata& reply)
{
    setLookupInFlight(false);
    // The checks come first: a lock that fails one never reaches the lock buttons.
    if (const std::optional<QString> failure = failedCheck(reply.data)) {
        // A refused lock leaves no record behind, so the lock buttons cannot act on it.
        currentLockdata().reset();
        postCloseOpen("true");
        auto* alert = new ui::AlertController(kHint, *failure, ui::AlertController::Style::Alert);
        alert->addAction(QStringLiteral("确定"), ui::AlertController::ActionStyle::Default);
        present(alert);
    } else {
        // The stored value may be empty when the reply carried no usable data but passed the
        // checks.
        currentLockdata() = reply.data;
        postCloseOpen("false");
    }
    // The screen pops on either outcome; the refusal alert is presented just before.
    ui::NavigationController::popSelf(this, true);
}

void ScanlockViewController::showLockInfoFailure(qint64, const QString& message)
{
    setLookupInFlight(false);
    // The failure's code is ignored: the message is shown as a toast and scanning resumes.
    ui::Toast::show(view(), message);
    runAppearAgain();
}

} // namespace app
