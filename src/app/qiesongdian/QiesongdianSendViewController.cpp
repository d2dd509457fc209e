/*
 * Runs the work on one piece of equipment of a cut or restore form, from showing the piece's data
 * to recording it on the server. setEquipment stores the piece before the view loads, and
 * viewDidLoad fills the rows and a LockSession context from it, so the piece must be set first. On
 * restore forms the duty-person call gates the padlock scan, the photo and the signer pickers:
 * until callDutyPerson stamps m_strNowTime, refusedBeforeCall stops them. Whether the padlock is
 * open is taken from the lock session, the shared PadlockStates and the current lock record, in
 * that order. checkEquipmentStep runs stepProblem, asks for confirmation, and sendEquipmentStep
 * records the piece and then reports any padlock work to the form's lock server.
 */
#include "app/qiesongdian/QiesongdianSendViewController.h"

#include "app/core/AppImages.h"
#include "app/core/Colors.h"
#include "app/core/DeviceModel.h"
#include "app/core/FormDate.h"
#include "app/core/Toasts.h"
#include "app/core/User.h"
#include "app/formlist/FormRows.h"
#include "app/formlist/FormText.h"
#include "app/formmakers/ScreenAlerts.h"
#include "app/formmakers/SectionMaker.h"
#include "app/qiesongdian/LockServer.h"
#include "app/qiesongdian/LockSession.h"
#include "app/qiesongdian/PadlockStates.h"
#include "app/qiesongdian/PowerFormPieces.h"
#include "app/qiesongdian/QiesongdianRequests.h"
#include "app/widgets/ImageAmplification.h"
#include "app/widgets/PhotoAttachment.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemUrl.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

#include <QPointer>

namespace app {

namespace {

// Placed between the two characters of the short labels and between the equipment number and name
// in the equipment row.
const QString kEightSpaces = QStringLiteral("        ");

// The restore kind "2" shows the phone button and makes the call a precondition for the other
// actions and for the send.
bool isRestoreForm(const EquipmentHandover& piece)
{
    return piece.formmain == kRestoreFormKey;
}

// A lockout of "2" marks a padlocked piece. The lock row shows for it, and the send needs a
// scanned padlock that is not open.
bool isPadlocked(const EquipmentHandover& piece)
{
    return piece.lockout == QLatin1String("2");
}

} // namespace

// The rows are built here, before the view loads, so that the row accessors and setDescriptionText
// work on a screen not yet shown. The piece counts as a cut form until setEquipment replaces it.
QiesongdianSendViewController::QiesongdianSendViewController(QObject* parent)
    : FormBaseViewController(QStringLiteral("qiesongdian"), ui::TableView::Style::Plain, parent)
    , m_photo(new PhotoAttachment(this))
    , m_signers(this, this)
{
    m_piece.formmain = kCutFormKey;
    m_photo->setOnStored(platform::bound(this, [this] { m_imageRow->showPicture(m_photo->picture()); }));
    setUpRows();
}

QiesongdianSendViewController::~QiesongdianSendViewController() = default;

// This must come before the view loads. viewDidLoad reads m_piece once to fill the rows and the
// lock context, and a later call does not refill them.
void QiesongdianSendViewController::setEquipment(const EquipmentHandover& piece)
{
    m_piece = piece;
    setFormType(FormType::create);
}

QString QiesongdianSendViewController::filepath() const
{
    return m_photo->filepath();
}

QString QiesongdianSendViewController::imageurl() const
{
    return m_photo->imageurl();
}

QString QiesongdianSendViewController::descriptionText() const
{
    return m_description->text();
}

void QiesongdianSendViewController::setDescriptionText(const QString& text)
{
    m_description->setText(text);
}

QString QiesongdianSendViewController::reviewerText() const
{
    return m_signers.reviewer();
}

QString QiesongdianSendViewController::guardianText() const
{
    return m_signers.guardian();
}

ui::Button* QiesongdianSendViewController::uploadButton() const
{
    return m_upimageRow->view()->button();
}

ui::Button* QiesongdianSendViewController::sendButton() const
{
    return m_cundangsongqianRow->view()->button();
}

// This is true only when both the open and the close buttons are visible.
bool QiesongdianSendViewController::lockButtonsShown() const
{
    auto* cell = m_lockgsButtonRow->cell();
    return !cell->midnoeButton()->isHidden() && !cell->midtwoButton()->isHidden();
}

// The cellSetup closures read m_piece when a cell is set up. So the phone button and the lock row
// follow whatever piece is set at that moment, not the one set at construction.
void QiesongdianSendViewController::setUpRows()
{
    m_companyNameRow = formrows::heading(22);
    m_formNameRow = formrows::heading(20);
    lineHeadings(*m_companyNameRow, *m_formNameRow);
    m_systemRow = powerLabelRow(QStringLiteral("系统名称"), QString());
    m_pdsnameRow = powerLabelRow(QStringLiteral("配  电  室"), QString());
    m_pnameRow = powerLabelRow(QStringLiteral("盘") + kEightSpaces + QStringLiteral("号"), QString());
    m_sbnameRow = powerLabelRow(QStringLiteral("设") + kEightSpaces + QStringLiteral("备"), QString());

    m_beizhuRow = std::make_shared<LabelButtonRow>();
    m_beizhuRow->title = QStringLiteral("备") + kEightSpaces + QStringLiteral("注");
    m_beizhuRow->onRightButtonClick = [this] { callDutyPerson(); };
    m_beizhuRow->cellSetup([this](LabelButtonCell& cell) {
        cell.setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        cell.setSeparatorInset(QMarginsF(0, 0, 0, 0));
        cell.rightButton()->setImage(appImage(QStringLiteral("tel.png"), 30));
        cell.rightButton()->setHidden(!isRestoreForm(m_piece));
    });

    m_descriptiontextviewRow = std::make_shared<TextViewRow>();
    m_descriptiontextviewRow->title = QStringLiteral("处理说明");
    m_descriptiontextviewRow->placeholder = kDescriptionPlaceholder;
    m_descriptiontextviewRow->text = QString();
    m_descriptiontextviewRow->cellSetup([](TextViewCell& cell) {
        cell.setSeparatorInset(QMarginsF(0, 0, 0, 0));
        ui::TextView* view = cell.textView();
        view->setBorder(0.5, colors::lightBorder, 5);
    });
    m_description = std::make_unique<LimitedTextArea<TextViewCell>>(m_descriptiontextviewRow, kDescriptionLimit, this);
    m_description->setLimitMessage(QStringLiteral("最多可输入%1个字").arg(kDescriptionLimit));
    // The description keeps the form row's ways: Return starts a line, and a paste past the
    // limit is cut where it goes.
    m_description->setRules(TextAreaRules::formRow);

    m_lockgsButtonRow = std::make_shared<LabelButtonMoreRow>();
    m_lockgsButtonRow->title = QStringLiteral("扫码挂锁");
    m_lockgsButtonRow->subTitle = QString();
    m_lockgsButtonRow->onRightButtonClick = [this] { openPadlockScan(); };
    m_lockgsButtonRow->setOnMidnoeButtonClick([this] { openPadlock(); });
    m_lockgsButtonRow->setOnMidtwoButtonClick([this] { closePadlock(); });
    m_lockgsButtonRow->cellSetup([this](LabelButtonMoreCell& cell) {
        cell.setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        cell.setSeparatorInset(QMarginsF(0, 0, 0, 0));
        cell.rightButton()->setImage(appImage(QStringLiteral("saomablue.png"), 30));
        const std::pair<ui::Button*, QString> buttons[] = {{cell.midnoeButton(), QStringLiteral("开锁")},
                                                           {cell.midtwoButton(), QStringLiteral("关锁")}};
        for (const auto& [button, title] : buttons) {
            button->setTitle(title);
            button->setBackgroundColor(colors::link);
            button->hide();
        }
        // A piece without a padlock hides the whole lock row, so none of its buttons can be
        // reached.
        cell.setHidden(!isPadlocked(m_piece));
    });

    m_imageRow = std::make_shared<ImageRow>();
    m_imageRow->title = QStringLiteral("拍摄设备");
    m_imageRow->setRowHeight(60);
    m_imageRow->onRightButtonClick = [this] { startPhotoCapture(); };
    m_imageRow->cellSetup([this](ImageCell& cell) {
        cell.setSeparatorInset(QMarginsF(0, 0, 0, 0));
        cell.setAccessory(ui::TableViewCell::Accessory::None);
        cell.rightButton()->setImage(appImage(QStringLiteral("xiangji2.png"), 30));
        ui::ImageView* picture = cell.coverImageView();
        picture->setUserInteractionEnabled(true);
        // The weak pointer keeps a tap that arrives after the image view is gone from reaching a
        // deleted view.
        QPointer<ui::ImageView> weak(picture);
        new ui::TapGestureRecognizer(picture, [weak](ui::TapGestureRecognizer&) {
            if (weak)
                ImageAmplification::shared().showFullScreen(weak, 1.0);
        });
        // The picture stays hidden until a photo file is stored. uploadEquipmentPhoto later passes
        // this hidden state on to the upload.
        picture->setHidden(filepath().isEmpty());
    });

    m_signers.reviewerRow()->onRightButtonClick = [this] { openReviewerPicker(); };
    m_signers.guardianRow()->onRightButtonClick = [this] { openGuardianPicker(); };

    m_jiangeRow = powerLabelRow(QString(), QString(), false);

    m_upimageRow = formrows::actionFooter(QStringLiteral("上传照片"), [this] { uploadEquipmentPhoto(); });
    m_cundangsongqianRow = formrows::actionFooter(QStringLiteral("存档送签"), [this] { checkEquipmentStep(); });
}

void QiesongdianSendViewController::viewDidLoad()
{
    FormBaseViewController::viewDidLoad();
    // No padlock has been scanned for this piece yet.
    currentLockdata().reset();
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kCloseOpenNotification, [this](const platform::Notification& n) { closeOpenArrived(n.object); });

    // The equipment code scan below gives its place to this screen: going back returns to the
    // list that opened the scan.
    if (ui::NavigationController* navigation = navigationController()) {
        // For a stack of list, scan and this screen, the size is 3 and below is 1. The scan at
        // index 1 is removed, leaving the list and this screen. When this screen is alone, below
        // is -1 and nothing is removed.
        const auto& stack = navigation->viewControllers();
        const int below = int(stack.size()) - 2;
        if (below >= 0 && dynamic_cast<ScanqiesongViewController*>(stack[below]))
            navigation->removeAt(below);
    }

    // The title is the form number, or empty when the record has none.
    setTitle(formtext::orEmpty(m_piece.qiesongdiandetailmodel.frmno));
    setLeftBarButton(appImage(QStringLiteral("navi_go_back.png"), 22, colors::systemBlue),
                     appImage(QStringLiteral("naviback-4.png"), 22, colors::disabledText));
    loadFormNames();

    // The session exists only from here on. Before load m_lock is null, and the padlock checks
    // fall back to PadlockStates alone.
    m_lock = new LockSession(this, this);
    LockRunContext context;
    context.formmain = m_piece.formmain;
    context.qsdurlname = m_piece.qsdurlname;
    context.dutyman = m_piece.dutyman;
    context.sbname = m_piece.sbname;
    context.sbno = m_piece.sbno;
    context.frmno = formtext::orEmpty(m_piece.qiesongdiandetailmodel.frmno);
    context.number = m_piece.number;
    m_lock->setContext(context);

    m_formNameRow->title = isRestoreForm(m_piece) ? QStringLiteral("送电单") : QStringLiteral("切电单");
    m_systemRow->subTitle = m_piece.system;
    m_pdsnameRow->subTitle = m_piece.pdsname;
    m_pnameRow->subTitle = m_piece.pname;
    m_sbnameRow->subTitle = m_piece.sbno + kEightSpaces + m_piece.sbname;
    m_beizhuRow->subTitle = m_piece.beizhu;

    // Only the form's last piece names the reviewer and the guardian.
    for (const auto& row : {m_signers.reviewerRow(), m_signers.guardianRow()})
        row->setHidden(!m_piece.islastsb);

    // There are three sections: the rows, a footer with the upload button, and a footer with the
    // send button.
    auto first = std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{
        m_companyNameRow, m_formNameRow, m_systemRow, m_pdsnameRow, m_pnameRow, m_sbnameRow, m_beizhuRow,
        m_descriptiontextviewRow, m_lockgsButtonRow, m_imageRow, m_signers.reviewerRow(), m_signers.guardianRow(),
        m_jiangeRow});
    auto second = std::make_shared<SectionMaker>();
    second->setFooterViewMaker(m_upimageRow);
    auto third = std::make_shared<SectionMaker>();
    third->setFooterViewMaker(m_cundangsongqianRow);
    addBusyButton(uploadButton());
    addBusyButton(sendButton());
    formMaker()->append({first, second, third});
    formMaker()->reload();
}

void QiesongdianSendViewController::formNamesArrived(const CompanyFormNameModel&)
{
    m_companyNameRow->title = companyname();
    m_companyNameRow->update();
}

// Only a restore form with no call time yet is refused, with a toast. Cut forms are never refused.
bool QiesongdianSendViewController::refusedBeforeCall()
{
    if (!isRestoreForm(m_piece) || !m_strNowTime.isEmpty())
        return false;
    showToast(this, kCallFirstMessage);
    return true;
}

// A remark without a phone number gives a toast. An empty URL returns without stamping the time,
// so the call stays required.
void QiesongdianSendViewController::callDutyPerson()
{
    const auto address = telephoneAddress(m_piece.beizhu);
    if (std::holds_alternative<NoPhoneNumber>(address))
        return showToast(this, kNoPhoneNumberMessage);
    const QUrl url = std::get<QUrl>(address);
    if (url.isEmpty())
        return;
    // The time counts even when the user does not place the call.
    m_strNowTime = formdate::formatDateTime(formdate::now());
    platform::openSystemURL(url);
}

// Clearing the record and marking the session as scanning lets padlockOpen fall back to the new
// scan's record. The open and close buttons hide until the scan's answer arrives through
// closeOpenArrived. The scan screen is deleted when there is no navigation controller to own it.
void QiesongdianSendViewController::openPadlockScan()
{
    if (refusedBeforeCall())
        return;
    currentLockdata().reset();
    m_lock->setIslocksan(true);
    auto* scan = new ScanlockViewController;
    scan->scanresult = m_piece.scanresult;
    scan->formmain = m_piece.formmain;
    scan->url = m_piece.qsdurlname;
    if (ui::NavigationController* navigation = navigationController())
        navigation->push(scan, true);
    else
        delete scan;
    setLockButtonsShown(false);
}

void QiesongdianSendViewController::openPadlock()
{
    m_lock->openPadlock();
}

void QiesongdianSendViewController::closePadlock()
{
    m_lock->closePadlock();
}

// Only the text "false" shows the buttons. Any other text, for example "true", hides them.
void QiesongdianSendViewController::closeOpenArrived(const QVariant& object)
{
    const QVariant value = object.toMap().value(QStringLiteral("CloseOpenvalue"));
    // A value that is no text leaves the buttons as they are.
    if (value.typeId() != QMetaType::QString)
        return;
    setLockButtonsShown(value.toString() == QLatin1String("false"));
}

void QiesongdianSendViewController::setLockButtonsShown(bool shown)
{
    auto* cell = m_lockgsButtonRow->cell();
    cell->midnoeButton()->setHidden(!shown);
    cell->midtwoButton()->setHidden(!shown);
}

void QiesongdianSendViewController::startPhotoCapture()
{
    if (refusedBeforeCall())
        return;
    showPhotoSheet();
}

void QiesongdianSendViewController::showPhotoSheet()
{
    m_photo->showSheet(this);
}

void QiesongdianSendViewController::openCamera()
{
    m_photo->openCamera(this);
}

void QiesongdianSendViewController::storePickedPhoto(const QImage& picked)
{
    m_photo->storePicked(this, picked);
}

void QiesongdianSendViewController::uploadEquipmentPhoto()
{
    m_photo->uploadFrom(this, !m_imageRow->cell()->coverImageView()->isHidden());
}

void QiesongdianSendViewController::openReviewerPicker()
{
    if (!refusedBeforeCall())
        m_signers.openPicker(SignerPickers::Signer::reviewer, m_piece.qiesongdiandetailmodel.zbzgdeptflow);
}

void QiesongdianSendViewController::openGuardianPicker()
{
    if (!refusedBeforeCall())
        m_signers.openPicker(SignerPickers::Signer::guardian, m_piece.qiesongdiandetailmodel.dyjhrdeptflow);
}

void QiesongdianSendViewController::selectFuhe(const QString& name, const QString& flag)
{
    m_signers.select(name, flag);
}

// This is static and reads the shared current lock record. It gives "" when there is no record or
// the record has no lock id.
QString QiesongdianSendViewController::stepLockId()
{
    const auto& lock = currentLockdata();
    return lock ? lock->lockId.value_or(QString()) : QString();
}

std::optional<bool> QiesongdianSendViewController::padlockSaysOpen() const
{
    // Before the view has loaded there is no session: only earlier forms may have heard it.
    return m_lock ? m_lock->padlockSaysOpen() : PadlockStates::shared().saysOpen(stepLockId());
}

bool QiesongdianSendViewController::padlockOpen() const
{
    // A padlock opened for this piece, on this form or an earlier one, has not been heard closed
    // since: it may be another than the one scanned now, and sending would leave it open.
    if (m_lock && m_lock->padlockLeftOpen())
        return true;
    // The scanned padlock's own word stands over the lock server's record, which a refused
    // report leaves behind, both ways; a padlock that has not answered is taken at the record.
    if (const auto saysOpen = padlockSaysOpen())
        return *saysOpen;
    // This is the last resort. The padlock counts as open only when this screen started a scan and
    // the record's state is "1".
    const auto& lock = currentLockdata();
    return m_lock && m_lock->islocksan() && lock && lock->state == QLatin1String("1");
}

// The order of the checks decides which message wins. For example, a padlocked piece with no lock
// id gets the scan message even when its photo and description are missing. When everything else
// passes, the result is whatever guardianIsUser gives, which may be nothing.
std::optional<QString> QiesongdianSendViewController::stepProblem() const
{
    if (isPadlocked(m_piece)) {
        if (stepLockId().isEmpty())
            return QStringLiteral("请先扫码蓝牙锁，再进行存档送签");
        if (padlockOpen())
            return kCloseLockFirstMessage;
    }
    if (imageurl().isEmpty())
        return QStringLiteral("请点击 上传照片");
    if (descriptionText().isEmpty())
        return QStringLiteral("处理说明不可为空");
    if (isRestoreForm(m_piece) && m_strNowTime.isEmpty())
        return QStringLiteral("请先拨打电话，再进行存档送签");
    if (m_piece.islastsb)
        if (const auto missing = m_signers.missingSigner())
            return missing;
    return m_signers.guardianIsUser();
}

void QiesongdianSendViewController::checkEquipmentStep()
{
    // While a send is running, a second tap does nothing.
    if (isSending())
        return;
    // What another copy of the program heard since counts too: no piece is sent while a padlock
    // opened for it is open.
    PadlockStates::shared().readAgain();
    if (const auto problem = stepProblem()) {
        // An open padlock is closed from the lock row: its buttons stay within reach.
        if (*problem == kCloseLockFirstMessage)
            setLockButtonsShown(true);
        showToast(this, *problem);
    } else {
        // The piece is sent only after the user confirms.
        confirmSaveAndSend([this] { sendEquipmentStep(); });
    }
    // A padlock's open word the phone could not keep is written again before every send. A
    // failure is told after the check's own answer, which a newer toast would hide: a padlock
    // left open and forgotten at the next start matters more than any field of the form.
    if (m_lock)
        m_lock->keepPadlockWords();
}

void QiesongdianSendViewController::sendEquipmentStep()
{
    // beginCreate and createFailure are a pair: the create state that starts here is ended by
    // createFailure on failure, or by createSuccess in showEquipmentStepSent.
    beginCreate();
    QiesongdianOperation operation;
    operation.key = m_piece.formmain;
    operation.frmNo = formtext::orEmpty(m_piece.qiesongdiandetailmodel.frmno);
    operation.mage = imageurl();
    operation.description = descriptionText();
    operation.number = m_piece.number;
    operation.nextSigner = reviewerText();
    operation.phoneTime = m_strNowTime;
    operation.jianhuMan = guardianText();
    operation.lockId = stepLockId();

    // The padlock work belongs to the recorded piece, not to this screen: once the server has
    // recorded the piece the lock server hears of it even when the user has left the screen.
    // Only what the screen would show goes with the screen.
    std::optional<LockWorkReport> work;
    // The report is taken now for padlocked pieces only. It is the fallback if the screen is gone
    // when the reply arrives.
    if (isPadlocked(m_piece))
        work = lockWorkReport();
    // The lock server is copied and the screen is held weakly, so the reply closure never reads
    // from a deleted screen.
    const QString lockServer = m_piece.qsdurlname;
    QPointer<QiesongdianSendViewController> screen(this);
    operateQiesongdian(
        operation,
        [screen, work, lockServer](const QiesongdianReturnDataModel& reply) {
            // The lock server hears only after the piece is recorded, and its success reply is
            // ignored. A failure toast shows only while the screen still exists.
            if (work) {
                // Read again while the screen is there: a run may have ended during the send.
                reportLockWork(lockServer, screen ? screen->lockWorkReport() : *work,
                               [](const LocknoneReturnDataModel&) {},
                               platform::bound(screen, [screen](qint64, const QString& message) {
                                   showToast(screen, message);
                               }));
            }
            if (screen)
                screen->showEquipmentStepSent(reply);
        },
        createFailure());
}

// The state is "1" or "0" from the padlock's own word. Without a word it is the session's
// reply_lock_state, or 100 before the view has loaded.
LockWorkReport QiesongdianSendViewController::lockWorkReport() const
{
    LockWorkReport report;
    report.type = m_piece.formmain;
    // The padlock's own last word, which may come from an earlier form; "100" when it never answered.
    if (const auto saysOpen = padlockSaysOpen())
        report.state = *saysOpen ? QStringLiteral("1") : QStringLiteral("0");
    else
        report.state = QString::number(m_lock ? m_lock->reply_lock_state() : 100);
    report.lockId = stepLockId();
    report.systemName = m_piece.system;
    report.equipmentName = m_piece.sbname;
    report.equipmentNo = m_piece.sbno;
    report.workOrder = formtext::orEmpty(m_piece.qiesongdiandetailmodel.frmno);
    report.phoneModel = deviceModelName();
    report.remarks = m_piece.beizhu;
    report.operatorName = m_piece.dutyman;
    report.keyNumber = m_piece.scanresult;
    return report;
}

// The success text is the returned form name followed by "送签成功". Only the name and number of the
// reply are passed on to createSuccess.
void QiesongdianSendViewController::showEquipmentStepSent(const QiesongdianReturnDataModel& reply)
{
    FormCreateReply filed;
    filed.frmname = reply.frmname;
    filed.frmno = reply.frmno;
    createSuccess({formtext::orEmpty(reply.frmname) + QStringLiteral("送签成功"), std::nullopt})(filed);
}

} // namespace app
