#pragma once

#include "app/qiesongdian/Lockdata.h"
#include "app/qiesongdian/QiesongdianData.h"
#include "app/qiesongdian/QiesongdianLists.h"
#include "app/widgets/ScanBarViewController.h"
#include "platform/ui/Button.h"

#include <QString>

#include <optional>

namespace app {

// The notification that shows ("false") or hides (any other value) the equipment form's lock
// buttons: its object is {"CloseOpenvalue": value}.
inline const QString kCloseOpenNotification = QStringLiteral("CloseOpen");

// What the equipment code scan hands the equipment form for the piece scanned.
struct EquipmentHandover {
    QString formmain;
    QString number;        // position + 1
    QString system;
    QString pdsname;
    QString pname;         // panel number
    QString sbname;
    QString sbno;
    QString beizhu;
    QString lockout;
    QString dutyman;
    QString qsdurlname;
    QString scanresult;    // the scanned equipment key
    bool islastsb = false;
    QiesongdianData qiesongdiandetailmodel;
};
// The equipment form ("QiesongdianSendViewController") takes the piece in create mode.
class EquipmentFormScreen {
public:
    virtual ~EquipmentFormScreen() = default;
    virtual void setEquipment(const EquipmentHandover& piece) = 0;
};

// Reads a scanned text as an equipment code: its "key", or nothing when the text is not a JSON
// object with a string "key".
std::optional<QString> equipmentKey(const QString& scannedText);

// The camera screen that starts work on one piece of a form: the scanned key must name a piece
// of the form that is not done, in a form whose lists reach it; otherwise an alert "提示" says
// why and scanning resumes. The piece opens on the equipment form.
class ScanqiesongViewController : public ScanBarViewController, public QiesongdianRecordScreen {
    Q_OBJECT
public:
    static inline const QString EquipmentFormScreenName = QStringLiteral("QiesongdianSendViewController");

    explicit ScanqiesongViewController(QObject* parent = nullptr);

    void setQiesongdianForm(const QString& formmain, const QiesongdianData& record) override;
    const QString& keys() const { return m_keys; }
    const QString& formmain() const { return m_formmain; }
    const std::optional<QiesongdianData>& qiesongdiandetailmodel() const { return m_record; }

protected:
    void handleScannedText(const QString& text) override;

private:
    void refuse(const QString& message, const QString& button = QStringLiteral("确定"));

    QString m_keys;
    QString m_formmain = QStringLiteral("1");
    std::optional<QiesongdianData> m_record;
};

// The camera screen that checks an equipment code with the server and shows what it stands for.
class ScancheckViewController : public ScanBarViewController {
    Q_OBJECT
public:
    explicit ScancheckViewController(QObject* parent = nullptr);

    void showEquipmentInfo(const ScansshebeiResult& reply, const QString& scannedText);
    void handleCheckFailure(qint64 code, const QString& message);

protected:
    void handleScannedText(const QString& text) override;
};

// The camera screen of a piece's padlock: looks the scanned lock id up on the form's lock
// server, keeps the record as currentLockdata when it passes the checks, tells the equipment
// form whether to show its lock buttons, and goes back. A lock that fails a check is forgotten
// at once and the first failing check's alert is shown.
class ScanlockViewController : public ScanBarViewController {
    Q_OBJECT
public:
    explicit ScanlockViewController(QObject* parent = nullptr);

    std::optional<QString> formmain;     // "1" cut, "2" restore
    std::optional<QString> scanresult;   // the key of the piece the lock must belong to
    QString url;                         // the lock server's base address

    // The message of the first check the record fails, or nothing when it passes them all.
    std::optional<QString> failedCheck(const std::optional<Lockdata>& lock) const;
    void checkScannedLock(const LockResutdata& reply);
    void showLockInfoFailure(qint64 code, const QString& message);

protected:
    void handleScannedText(const QString& text) override;
};

} // namespace app
