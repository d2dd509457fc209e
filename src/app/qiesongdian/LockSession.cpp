#include "app/qiesongdian/LockSession.h"

#include "app/core/Toasts.h"
#include "app/qiesongdian/LockServer.h"
#include "app/qiesongdian/PadlockStates.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ViewController.h"

#include <cmath>

namespace app {

namespace {

using bluetooth::ManagerState;

constexpr double kAbandonDelaySeconds = 15.0;
constexpr double kDefaultRunTimeoutSeconds = 60.0;
constexpr int kBatteryThreshold = 29;          // at or below: cut forms refuse a run
constexpr int kResultKeptCharacters = 4096;

const QString kOpenAlreadyToast = QStringLiteral("蓝牙锁是打开的状态，请勿再次开锁");
const QString kClosedAlreadyToast = QStringLiteral("蓝牙锁是关闭的状态，请勿再次关锁");
const QString kLowBatteryToast = QStringLiteral("锁的电量低于30%，请跟换锁");
const QString kNotConfiguredToast = QStringLiteral("蓝牙锁参数未配置");
const QString kWordsNotKeptToast = QStringLiteral("蓝牙锁状态保存失败，请先关锁再退出");

void log(const QString& line)
{
    platform::log::info(line);
}

// "30", "+30", "-1": an optional sign, then decimal digits. Anything else is not a battery.
std::optional<qint64> batteryValue(const QString& text)
{
    QString digits = text;
    bool negative = false;
    if (!digits.isEmpty() && (digits[0] == u'+' || digits[0] == u'-')) {
        negative = digits[0] == u'-';
        digits.remove(0, 1);
    }
    if (digits.isEmpty())
        return std::nullopt;
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    while (digits.size() > 1 && digits[0] == u'0')
        digits.remove(0, 1);
    // Past twelve digits the value only needs to be known as large.
    const qint64 value = digits.size() > 12 ? qint64(1'000'000'000'000) : digits.toLongLong();
    return negative ? -value : value;
}

// The run's time-out: the default when unset; nothing for a value no run can use ("inf"
// would end every run at once, "nan" or a negative one mean a broken setting).
std::optional<double> runTimeoutSeconds()
{
    const QString text = platform::Settings::shared().value(QStringLiteral("lock.runTimeoutSeconds")).trimmed();
    if (text.isEmpty())
        return kDefaultRunTimeoutSeconds;
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds <= 0)
        return std::nullopt;
    return seconds;
}

// Bluetooth off or refused to us: only the system settings can help.
bool needsSettings(bluetooth::CentralManager* central)
{
    const ManagerState state = central->state();
    return state == ManagerState::PoweredOff
           || (state == ManagerState::Unauthorized && central->authorization() == bluetooth::Authorization::Denied);
}

QString upperHex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex()).toUpper();
}

} // namespace

bluetooth::Uuid LockSession::serviceUuid()
{
    return bluetooth::uuid16(0xCCD0);
}

bluetooth::Uuid LockSession::notifyCharacteristicUuid()
{
    return bluetooth::uuid16(0xCCD1);
}

bluetooth::Uuid LockSession::writeCharacteristicUuid()
{
    return bluetooth::uuid16(0xCCD2);
}

LockSession::LockSession(ui::ViewController* host, QObject* parent)
    : QObject(parent)
    , m_host(host)
{
    m_myCentralManager = bluetooth::CentralManager::create(this, this);
}

LockSession::~LockSession()
{
    // Cancel: the owner went or the program quits. No report, no message; only the radio is
    // released and the progress alert, which has no buttons, taken away.
    if (m_timeout)
        m_timeout->invalidate();
    if (m_abandon)
        m_abandon->invalidate();
    if (m_myPeripheral)
        m_myPeripheral->setDelegate(nullptr);
    m_myCentralManager->setDelegate(nullptr);
    if (m_phase != Phase::Idle) {
        stopRadio();
        dismissRunAlert(false);
        m_phase = Phase::Idle;
    }
}

void LockSession::openPadlock()
{
    startRun(true);
}

void LockSession::closePadlock()
{
    startRun(false);
}

std::optional<bool> LockSession::padlockSaysOpen() const
{
    const auto& lock = currentLockdata();
    const QString lockId = lock ? lock->lockId.value_or(QString()) : QString();
    if (const auto heard = PadlockStates::shared().saysOpen(lockId))
        return heard;
    if (m_reply_lock_state != 100 && m_replyLockId == lockId)
        return m_reply_lock_state == 1;
    return std::nullopt;
}

bool LockSession::padlockLeftOpen() const
{
    // A padlock without a lock id is known to this form alone, by its own replies.
    return m_unnamedOpen || PadlockStates::shared().anyHeardOpenBy(pieceKey());
}

QString LockSession::pieceKey() const
{
    return m_context.formmain + u'\n' + m_context.frmno + u'\n' + m_context.number;
}

std::optional<QString> LockSession::startRefusal(bool open) const
{
    // One padlock of a piece open at a time: an open one, whichever it is, is closed first.
    if (open && padlockLeftOpen())
        return kOpenAlreadyToast;
    const auto& lock = currentLockdata();
    // The padlock's own word decides, both ways: a refused report leaves the lock server's
    // record saying closed over an open padlock, which must still be closed, or open over a
    // closed one, which may be opened again. Only a padlock that has not answered is taken at
    // the record's word while its code is scanned.
    const std::optional<bool> saysOpen = padlockSaysOpen();
    const QString recorded = m_islocksan && lock ? lock->state.value_or(QString()) : QString();
    if (open) {
        if (saysOpen ? *saysOpen : recorded == QStringLiteral("1"))
            return kOpenAlreadyToast;
    } else {
        if (saysOpen ? !*saysOpen : recorded == QStringLiteral("0"))
            return kClosedAlreadyToast;
    }
    const QString batteryText = lock ? lock->electricity.value_or(QStringLiteral("0")) : QStringLiteral("0");
    if (m_context.formmain == QStringLiteral("1")) {
        const auto battery = batteryValue(batteryText);
        if (!battery || *battery <= kBatteryThreshold)
            return kLowBatteryToast;
    }
    return std::nullopt;
}

void LockSession::startRun(bool open)
{
    if (m_phase != Phase::Idle)
        return;  // the progress alert has no buttons; a second tap cannot start a second run
    // Another copy of the program may have heard a padlock of this piece open since this one
    // read the file: one open padlock per piece holds across copies.
    PadlockStates::shared().readAgain();
    if (const auto refusal = startRefusal(open)) {
        toast(*refusal);
        return;
    }
    m_constants = LockConstants::fromSettings();
    const std::optional<double> timeout = runTimeoutSeconds();
    if (!m_constants || !timeout) {
        toast(kNotConfiguredToast);
        return;
    }
    if (m_myCentralManager->state() != ManagerState::PoweredOn) {
        if (m_myCentralManager->isComponentMissing())
            showComponentMissingAlert();
        else
            showBluetoothSettingsAlert();
        return;
    }

    ++m_run;
    m_runLockId = currentLockdata() ? currentLockdata()->lockId.value_or(QString()) : QString();
    m_isOpenLock = open;
    m_islockWrite = false;
    m_writeCharacteristic = nullptr;
    m_advertisementData.clear();
    auto* alert = open ? new ui::AlertController(QStringLiteral("开锁中"), QStringLiteral("请按下锁的操作键打开蓝牙"))
                       : new ui::AlertController(QStringLiteral("关锁中"), QStringLiteral("链接蓝牙并按压锁头即可关锁"));
    alert->setParent(this);
    auto& slot = open ? m_alertopen : m_alertclose;
    if (slot && !slot->presentingViewController())
        slot->deleteLater();
    slot = alert;
    if (m_host)
        m_host->present(alert, true);

    m_phase = Phase::Scanning;
    m_timeout = platform::MainQueue::main().scheduleOnce(*timeout, [this] {
        if (m_phase == Phase::Scanning || m_phase == Phase::Connecting || m_phase == Phase::Discovering
            || m_phase == Phase::Listening) {
            log(QStringLiteral("蓝牙锁操作超时"));
            endRunFailed(Outcome::TimedOut);
        }
    }, this);
    m_myCentralManager->scanForPeripherals({serviceUuid()});
}

// --- the central ---

void LockSession::centralManagerDidUpdateState(bluetooth::CentralManager* central)
{
    const ManagerState state = central->state();
    switch (state) {
    case ManagerState::Unknown: log(QStringLiteral("啥也不是~~~~~")); break;
    case ManagerState::Resetting: log(QStringLiteral("服务连接中断，正在重连")); break;
    case ManagerState::Unsupported: log(QStringLiteral("设备不支持")); break;
    case ManagerState::Unauthorized:
        switch (central->authorization()) {
        case bluetooth::Authorization::Denied: log(QStringLiteral("被用户拒绝了")); break;
        case bluetooth::Authorization::Restricted: log(QStringLiteral("设备蓝牙有问题，被限制使用")); break;
        default: log(QStringLiteral("啥也不是~~~~~")); break;
        }
        break;
    case ManagerState::PoweredOff: log(QStringLiteral("蓝牙未打开")); break;
    case ManagerState::PoweredOn: log(QStringLiteral("蓝牙已打开")); break;
    }
    // Bluetooth gone mid-run: waiting for the time-out behind an alert without buttons helps
    // nobody. A run whose report is out is decided by the report.
    if (state != ManagerState::PoweredOn
        && (m_phase == Phase::Scanning || m_phase == Phase::Connecting || m_phase == Phase::Discovering
            || m_phase == Phase::Listening))
        endRunFailed(Outcome::Failed);
    if (needsSettings(central)) {
        // Behind the progress alert of a run whose report is out the settings alert could not
        // be shown; it waits for the run's end.
        if (m_phase == Phase::Reporting || m_phase == Phase::Failed)
            m_settingsAlertPending = true;
        else
            showBluetoothSettingsAlert();
    }
}

void LockSession::centralManagerDidDiscoverPeripheral(bluetooth::CentralManager* central,
                                                      bluetooth::Peripheral* peripheral,
                                                      const bluetooth::AdvertisementData& advertisement, int)
{
    log(QStringLiteral("--didDiscoverPeripheral-"));
    if (m_phase != Phase::Scanning)
        return;
    const auto& lock = currentLockdata();
    if (!lock || !lock->mac)
        return;
    for (const QByteArray& data : advertisement.manufacturerData) {
        const QString mac = lockDeviceMac(data);
        if (mac.isEmpty() || mac != *lock->mac)
            continue;
        // The matched padlock's data stays for the whole run: other padlocks' advertisements
        // must not change the nonces of this one's frames.
        m_advertisementData = data;
        m_myPeripheral = peripheral;
        m_myCentralManager = central;
        m_phase = Phase::Connecting;
        central->connectPeripheral(peripheral);
        log(QStringLiteral("连接外设 ") + peripheral->identifier());
        return;
    }
}

void LockSession::centralManagerDidConnectPeripheral(bluetooth::CentralManager* central, bluetooth::Peripheral* peripheral)
{
    log(QStringLiteral("---------didConnectPeripheral-") + peripheral->identifier());
    if (m_phase != Phase::Connecting || peripheral != m_myPeripheral)
        return;
    central->stopScan();
    peripheral->setDelegate(this);
    m_phase = Phase::Discovering;
    peripheral->discoverServices({serviceUuid()});
    log(QStringLiteral("链接成功"));
    log(QStringLiteral("扫描服务..."));
}

void LockSession::centralManagerDidFailToConnectPeripheral(bluetooth::CentralManager*, bluetooth::Peripheral*,
                                                           const bluetooth::Error& error)
{
    log(QStringLiteral("--didFailToConnectPeripheral--"));
    log(QStringLiteral("链接失败 ") + error.value_or(QString()));
}

void LockSession::centralManagerDidDisconnectPeripheral(bluetooth::CentralManager* central, bluetooth::Peripheral*,
                                                        const bluetooth::Error&)
{
    if (central->state() == ManagerState::PoweredOn)
        log(QStringLiteral("蓝牙已打开, 请扫描外设!"));
    else if (central->state() == ManagerState::PoweredOff)
        log(QStringLiteral("蓝牙关闭，请先打开蓝牙"));
}

void LockSession::centralManagerWillRestoreState(bluetooth::CentralManager*)
{
    log(QStringLiteral("---------willRestoreState---------"));
}

// --- the padlock ---

void LockSession::peripheralDidDiscoverServices(bluetooth::Peripheral* peripheral, const bluetooth::Error& error)
{
    log(QStringLiteral("---发现服务调用次方法-"));
    if (m_phase != Phase::Discovering || peripheral != m_myPeripheral)
        return;
    if (error || peripheral->services().empty()) {
        log(QStringLiteral("未发现服务"));
        endRunFailed(Outcome::Failed);
        return;
    }
    for (bluetooth::Service* service : peripheral->services()) {
        peripheral->discoverCharacteristics(service);
        log(service->uuid().toString());
    }
}

void LockSession::peripheralDidDiscoverCharacteristics(bluetooth::Peripheral* peripheral, bluetooth::Service* service,
                                                       const bluetooth::Error& error)
{
    log(QStringLiteral("----发现特征------"));
    if (m_phase != Phase::Discovering || peripheral != m_myPeripheral || !service)
        return;
    if (error || service->characteristics().empty()) {
        log(QStringLiteral("未发现特征"));
        endRunFailed(Outcome::Failed);
        return;
    }
    for (bluetooth::Characteristic* c : service->characteristics()) {
        if (bluetooth::sameUuid(c->uuid(), notifyCharacteristicUuid())) {
            log(QStringLiteral("CCD1"));
            peripheral->setNotifyValue(true, c);
            m_phase = Phase::Listening;
        }
        if (m_isOpenLock && bluetooth::sameUuid(c->uuid(), writeCharacteristicUuid())) {
            log(QStringLiteral("CCD2"));
            m_writeCharacteristic = c;
            writeLockCommand(encryptLockCommand(m_advertisementData));
            // The command itself stays off the console.
            log(QStringLiteral("写数据至外设== %1 bytes").arg(m_inputlock.size()));
        }
    }
}

QByteArray LockSession::encryptLockCommand(const QByteArray& manufacturerData)
{
    m_inputlock = sealLockCommand(*m_constants, manufacturerData);
    return m_inputlock;
}

bool LockSession::decryptLockReply(const QByteArray& reply, const QByteArray& manufacturerData)
{
    const auto status = openLockReply(*m_constants, reply, manufacturerData);
    if (!status)
        return false;
    m_reply_lock_state = status->open ? 1 : 0;
    m_reply_lock_power = status->battery;
    m_replyLockId = m_runLockId;
    if (m_runLockId.isEmpty())
        m_unnamedOpen = status->open;
    PadlockStates::shared().heard(m_runLockId, status->open, pieceKey());
    tellIfWordsNotKept();
    return true;
}

void LockSession::keepPadlockWords()
{
    PadlockStates::shared().saveUnsaved();
    tellIfWordsNotKept();
}

void LockSession::tellIfWordsNotKept()
{
    // The run's guard still holds the word; a restart would not.
    if (!PadlockStates::shared().openWordsKept())
        toast(kWordsNotKeptToast);
}

void LockSession::writeLockCommand(const QByteArray& bytes)
{
    if (!m_writeCharacteristic || !m_myPeripheral)
        return;
    m_myPeripheral->writeValue(bytes, m_writeCharacteristic);
    log(QStringLiteral("发送指定到外部设备"));
}

void LockSession::peripheralDidWriteValue(bluetooth::Peripheral* peripheral, bluetooth::Characteristic*,
                                          const bluetooth::Error& error)
{
    log(QStringLiteral("didWriteValueForCharacteristic"));
    if (peripheral != m_myPeripheral || (m_phase != Phase::Listening && m_phase != Phase::Discovering))
        return;
    if (error) {
        log(QStringLiteral("写入失败 ") + *error);
        endRunFailed(Outcome::Failed);
        return;
    }
    m_islockWrite = true;
}

void LockSession::peripheralDidUpdateNotificationState(bluetooth::Peripheral*, bluetooth::Characteristic* characteristic,
                                                       const bluetooth::Error& error)
{
    log(QStringLiteral("-----didUpdateNotificationStateForCharacteristic-----"));
    if (error)
        log(*error);
    if (characteristic && characteristic->isNotifying()) {
        log(QStringLiteral("订阅成功"));
        log(QStringLiteral("订阅数据==") + characteristic->uuid().toString());
    } else {
        log(QStringLiteral("取消订阅"));
    }
}

void LockSession::peripheralDidUpdateValue(bluetooth::Peripheral* peripheral, bluetooth::Characteristic* characteristic,
                                           const bluetooth::Error& error)
{
    log(QStringLiteral("----didUpdateValueForCharacteristic---"));
    // Replies count only while listening: never before the subscription, never after the
    // report of this run went out.
    if (peripheral != m_myPeripheral || m_phase != Phase::Listening)
        return;
    if (error) {
        log(QStringLiteral("订阅信息出错"));
        endRunFailed(Outcome::Failed);
        return;
    }
    if (!characteristic || !bluetooth::sameUuid(characteristic->uuid(), notifyCharacteristicUuid()))
        return;
    const QByteArray bytes = characteristic->value();
    // Both directions are sealed under one key, nonce and data, so our own open command
    // echoed back would unseal as a valid "closed" status. It is nobody's reply, and as the
    // command its bytes stay off the console.
    if (bytes == sealLockCommand(*m_constants, m_advertisementData)) {
        log(QStringLiteral("订阅信息与指令相同，已忽略"));
        return;
    }
    const QString hex = upperHex(bytes.left(kLockAdvertisementMaximum));
    log(QStringLiteral("订阅信息data") + hex);
    log(QStringLiteral("订阅信息1") + hex);
    if (hex != QStringLiteral("00")) {
        // The replies' record, for the console only: its latest part is enough.
        m_result = (m_result + hex).right(kResultKeptCharacters);
        log(QStringLiteral("订阅信息返回结果") + m_result);
    }
    // A reply that is not 20 bytes or fails its tag is not from our padlock: it changes nothing.
    if (!decryptLockReply(bytes, m_advertisementData)) {
        log(QStringLiteral("订阅信息无效，已忽略"));
        return;
    }
    if (m_isOpenLock && m_islockWrite && m_reply_lock_state == 1) {
        sendReport();
        log(QStringLiteral("订阅信息databytes") + hex);
    } else if (!m_isOpenLock && m_reply_lock_state == 0) {
        sendReport();
    }
}

// --- the report and the ends of a run ---

void LockSession::sendReport()
{
    m_phase = Phase::Reporting;
    if (m_timeout)
        m_timeout->invalidate();
    const auto& lock = currentLockdata();
    LockRecordReport report;
    report.type = m_context.formmain;
    report.state = m_isOpenLock ? QStringLiteral("1") : QStringLiteral("0");
    report.lockId = lock ? lock->lockId.value_or(QString()) : QString();
    report.electricity = QString::number(m_reply_lock_power);
    report.createUser = m_context.dutyman;
    report.equipmentName = m_context.sbname;
    report.equipmentNo = m_context.sbno;
    report.workOrder = m_context.frmno;
    const quint64 run = m_run;
    reportLockRecord(
        m_context.qsdurlname, report,
        platform::bound(this, [this, run](const LocknoneReturnDataModel&) {
            if (run == m_run && m_phase == Phase::Reporting)
                finishLockRun(runAlert());
        }),
        platform::bound(this, [this, run](qint64, const QString& message) {
            if (run == m_run && m_phase == Phase::Reporting)
                failLockRun(message);
        }));
}

void LockSession::finishLockRun(ui::AlertController* alert)
{
    m_islocksan = false;
    stopRadio();
    if (alert && alert->presentingViewController())
        alert->dismiss(true);
    closeRun(Outcome::Succeeded);
}

void LockSession::failLockRun(const QString& message)
{
    m_phase = Phase::Failed;
    toast(message);
    m_abandon = platform::MainQueue::main().scheduleOnce(kAbandonDelaySeconds, [this] { abandonLockRun(); }, this);
}

void LockSession::abandonLockRun()
{
    if (m_phase != Phase::Failed)
        return;
    if (m_myPeripheral) {
        log(QStringLiteral("断开连接！"));
        stopRadio();
    }
    log(QStringLiteral("等待结束了！"));
    dismissRunAlert(true);
    toast(failureToast());
    closeRun(Outcome::Failed);
}

void LockSession::endRunFailed(Outcome outcome)
{
    stopRadio();
    log(QStringLiteral("等待结束了！"));
    dismissRunAlert(true);
    toast(failureToast());
    closeRun(outcome);
}

void LockSession::closeRun(Outcome outcome)
{
    if (m_timeout)
        m_timeout->invalidate();
    if (m_abandon)
        m_abandon->invalidate();
    m_phase = Phase::Idle;
    if (m_settingsAlertPending) {
        m_settingsAlertPending = false;
        if (needsSettings(m_myCentralManager))
            showBluetoothSettingsAlert();
    }
    if (onRunEnded)
        onRunEnded(outcome);
}

void LockSession::stopRadio()
{
    if (m_myCentralManager->isScanning())
        m_myCentralManager->stopScan();
    if (m_myPeripheral && m_myPeripheral->state() != bluetooth::Peripheral::State::Disconnected)
        m_myCentralManager->cancelPeripheralConnection(m_myPeripheral);
}

ui::AlertController* LockSession::alertopen() const
{
    return m_alertopen;
}

ui::AlertController* LockSession::alertclose() const
{
    return m_alertclose;
}

ui::AlertController* LockSession::runAlert() const
{
    return m_isOpenLock ? m_alertopen : m_alertclose;
}

void LockSession::dismissRunAlert(bool animated)
{
    ui::AlertController* alert = runAlert();
    if (alert && alert->presentingViewController())
        alert->dismiss(animated);
}

QString LockSession::failureToast() const
{
    return m_isOpenLock ? QStringLiteral("开锁失败") : QStringLiteral("关锁失败");
}

void LockSession::toast(const QString& message)
{
    showToast(m_host, message);
}

void LockSession::showBluetoothSettingsAlert()
{
    auto* alert = new ui::AlertController(QStringLiteral("系统提示"), QStringLiteral("请前往设置打开蓝牙"));
    alert->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Cancel);
    // The desktop has no per-application settings page to send the user to.
    alert->addAction(QStringLiteral("设置"), ui::AlertController::ActionStyle::Default,
                     [] { log(QStringLiteral("打不开")); });
    presentSystemAlert(alert);
}

void LockSession::showComponentMissingAlert()
{
    // The settings cannot help here; the loader's reason is in the log.
    auto* alert = new ui::AlertController(QStringLiteral("系统提示"), QStringLiteral("蓝牙组件不可用，请重新安装应用"));
    alert->addAction(QStringLiteral("确定"), ui::AlertController::ActionStyle::Cancel);
    presentSystemAlert(alert);
}

void LockSession::presentSystemAlert(ui::AlertController* alert)
{
    // From the top of the window, which is where the first window's root ends up presenting;
    // a present from a root that already presents would be refused and never seen.
    ui::ViewController* presenter = ui::ViewController::topMostViewController();
    if (!presenter)
        presenter = m_host;
    if (!presenter || !presenter->present(alert, true))
        delete alert;
}

} // namespace app
