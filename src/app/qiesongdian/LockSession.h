#pragma once

#include "app/qiesongdian/LockProtocol.h"
#include "platform/bluetooth/CentralManager.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace platform {
class Timer;
}

namespace ui {
class AlertController;
class ViewController;
}

namespace app {

// What a run reads of the equipment form that owns it.
struct LockRunContext {
    QString formmain = QStringLiteral("1");   // "1" cut form, "2" restore form
    QString qsdurlname;                        // the lock server's base address
    QString dutyman;
    QString sbname;
    QString sbno;
    QString frmno;                             // "" without a form record
    QString number;                            // the piece's place in the form
};

// The padlock runs of one equipment form: an open run writes the sealed open command and waits
// for the lock to say open; a close run writes nothing and waits for the user to press the
// shackle shut. A run finds the padlock of `currentLockdata` by its advertised MAC, subscribes
// to its status replies and, once the lock confirms, reports the operation to the lock server.
//
// Whoever starts runs owns the session (the equipment form). Each run ends exactly once:
// success (the report went through), failure (refused report, write or notification error,
// Bluetooth switched off, the time-out "lock.runTimeoutSeconds", 60 s when unset, which covers
// the run until its report is sent; a value that is no positive finite number of seconds
// refuses the start as unconfigured), or cancel: the session destroyed mid-run (its owner went,
// or the program quit) stops the scan, drops the connection and takes the progress alert away,
// with no report and no message. Events that arrive after a run's end are ignored.
class LockSession final : public QObject,
                          private bluetooth::CentralManagerDelegate,
                          private bluetooth::PeripheralDelegate {
public:
    enum class Outcome { Succeeded, Failed, TimedOut };

    // `host`: the screen the toasts and the progress alerts show on. The central is made at
    // once and reports its state; Bluetooth off shows the settings alert.
    explicit LockSession(ui::ViewController* host, QObject* parent = nullptr);
    ~LockSession() override;

    void setContext(const LockRunContext& context) { m_context = context; }
    const LockRunContext& context() const { return m_context; }

    // The buttons "开锁" and "关锁": the start checks, then a run. Once the scanned padlock has
    // answered (on this form or an earlier one), both checks take its word over the lock
    // server's record of the state; a padlock never heard leaves it to the record. No padlock
    // opens while one opened for this piece is still open (padlockLeftOpen).
    void openPadlock();
    void closePadlock();
    bool isRunning() const { return m_phase != Phase::Idle; }

    // The last word of the scanned padlock (`currentLockdata`), true for open: what it answered,
    // kept by lock id (an open word since an earlier run of the program too), or this session's
    // last reply when that came from the same padlock. Nothing when it has not answered.
    std::optional<bool> padlockSaysOpen() const;
    // Whether a padlock that this piece's forms heard open (this one, or one closed before it, in
    // this run of the program or an earlier one) has not been heard closed since, whichever
    // padlock is scanned now. Until it is closed, no padlock may be opened and the piece may not
    // be sent.
    bool padlockLeftOpen() const;
    // Writes again the padlocks' words the phone could not keep; while an open one is still not
    // kept, the host says so ("蓝牙锁状态保存失败，请先关锁再退出"), as at each word it hears.
    void keepPadlockWords();

    // Set by the form when a padlock code scan starts; cleared by a successful run.
    bool islocksan() const { return m_islocksan; }
    void setIslocksan(bool scanning) { m_islocksan = scanning; }
    // The state in the last accepted reply: 1 open, 0 closed, 100 none yet.
    int reply_lock_state() const { return m_reply_lock_state; }
    int reply_lock_power() const { return m_reply_lock_power; }
    bool isOpenLock() const { return m_isOpenLock; }
    bool islockWrite() const { return m_islockWrite; }
    QByteArray advertisementData() const { return m_advertisementData; }
    QByteArray inputlock() const { return m_inputlock; }
    QString result() const { return m_result; }
    bluetooth::CentralManager* myCentralManager() const { return m_myCentralManager; }
    bluetooth::Peripheral* myPeripheral() const { return m_myPeripheral; }
    ui::AlertController* alertopen() const;
    ui::AlertController* alertclose() const;

    // Told once at each run's end, after the session has done its part. Not told of a cancel:
    // the owner is the one going, possibly half destroyed already.
    std::function<void(Outcome)> onRunEnded;

    // The padlock's service and characteristics.
    static bluetooth::Uuid serviceUuid();
    static bluetooth::Uuid notifyCharacteristicUuid();   // "CCD1"
    static bluetooth::Uuid writeCharacteristicUuid();    // "CCD2"

    // The alert "系统提示" that sends the user to the system's Bluetooth settings.
    void showBluetoothSettingsAlert();

private:
    enum class Phase { Idle, Scanning, Connecting, Discovering, Listening, Reporting, Failed };

    // "系统提示": the Bluetooth module is missing; reinstalling is the only remedy.
    void showComponentMissingAlert();
    void presentSystemAlert(ui::AlertController* alert);

    void startRun(bool open);
    std::optional<QString> startRefusal(bool open) const;
    // The piece of the form, as the padlocks' words remember it.
    QString pieceKey() const;
    void tellIfWordsNotKept();
    QByteArray encryptLockCommand(const QByteArray& manufacturerData);
    bool decryptLockReply(const QByteArray& reply, const QByteArray& manufacturerData);
    void writeLockCommand(const QByteArray& bytes);
    void sendReport();
    void finishLockRun(ui::AlertController* alert);
    void failLockRun(const QString& message);
    void abandonLockRun();
    // Ends the run at once as a failure: scan stopped, connection dropped, alert away, toast.
    void endRunFailed(Outcome outcome);
    // The common end: timers stopped, phase idle, the owner told.
    void closeRun(Outcome outcome);
    void stopRadio();
    ui::AlertController* runAlert() const;
    void dismissRunAlert(bool animated);
    QString failureToast() const;
    void toast(const QString& message);

    void centralManagerDidUpdateState(bluetooth::CentralManager* central) override;
    void centralManagerDidDiscoverPeripheral(bluetooth::CentralManager* central, bluetooth::Peripheral* peripheral,
                                             const bluetooth::AdvertisementData& advertisement, int rssi) override;
    void centralManagerDidConnectPeripheral(bluetooth::CentralManager* central, bluetooth::Peripheral* peripheral) override;
    void centralManagerDidFailToConnectPeripheral(bluetooth::CentralManager*, bluetooth::Peripheral*,
                                                  const bluetooth::Error& error) override;
    void centralManagerDidDisconnectPeripheral(bluetooth::CentralManager*, bluetooth::Peripheral*,
                                               const bluetooth::Error& error) override;
    void centralManagerWillRestoreState(bluetooth::CentralManager*) override;
    void peripheralDidDiscoverServices(bluetooth::Peripheral* peripheral, const bluetooth::Error& error) override;
    void peripheralDidDiscoverCharacteristics(bluetooth::Peripheral* peripheral, bluetooth::Service* service,
                                              const bluetooth::Error& error) override;
    void peripheralDidWriteValue(bluetooth::Peripheral*, bluetooth::Characteristic*, const bluetooth::Error& error) override;
    void peripheralDidUpdateNotificationState(bluetooth::Peripheral*, bluetooth::Characteristic* characteristic,
                                              const bluetooth::Error& error) override;
    void peripheralDidUpdateValue(bluetooth::Peripheral*, bluetooth::Characteristic* characteristic,
                                  const bluetooth::Error& error) override;

    QPointer<ui::ViewController> m_host;
    LockRunContext m_context;
    std::optional<LockConstants> m_constants;
    Phase m_phase = Phase::Idle;
    quint64 m_run = 0;                        // the current run's number; replies carry theirs
    QString m_runLockId;                      // the padlock of the current run, by lock id
    std::optional<QString> m_replyLockId;     // the padlock whose reply set m_reply_lock_state
    bool m_unnamedOpen = false;               // a padlock without a lock id last said open here
    std::shared_ptr<platform::Timer> m_timeout;
    std::shared_ptr<platform::Timer> m_abandon;

    bluetooth::CentralManager* m_myCentralManager = nullptr;
    QPointer<bluetooth::Peripheral> m_myPeripheral;
    QPointer<bluetooth::Characteristic> m_writeCharacteristic;
    QByteArray m_advertisementData;
    QByteArray m_inputlock;
    bool m_isOpenLock = false;
    bool m_islockWrite = false;
    bool m_islocksan = false;
    int m_reply_lock_state = 100;
    int m_reply_lock_power = 100;
    QPointer<ui::AlertController> m_alertopen;
    QPointer<ui::AlertController> m_alertclose;
    QString m_result;
    bool m_settingsAlertPending = false;     // Bluetooth went off while the report was out
};

} // namespace app
