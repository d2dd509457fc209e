#pragma once

#include "app/formlist/FormBaseViewController.h"
#include "app/formmakers/ImageRow.h"
#include "app/formmakers/LabelButtonRows.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/LimitedTextArea.h"
#include "app/formmakers/TextFieldButtonRow.h"
#include "app/formmakers/TextViewRow.h"
#include "app/formmakers/headerfooters/ButtonFooter.h"
#include "app/qiesongdian/FuheViewController.h"
#include "app/qiesongdian/PowerCodeScans.h"
#include "app/qiesongdian/QiesongdianData.h"
#include "app/qiesongdian/SignerPickers.h"

#include <QImage>
#include <QString>

#include <memory>
#include <optional>

namespace app {

class LockSession;
class PhotoAttachment;
struct LockWorkReport;

// The work on one piece of equipment of a cut ("1") or restore ("2") form, opened by the
// equipment code scan in its place: the piece's data, the call on restore forms (which must come
// first), the padlock (scan, open, close) when the piece has one, a description of at most 45
// characters, the photo and its upload, the reviewer and guardian on the form's last piece, and
// "存档送签", which records the piece on the server and, for a padlocked piece, reports the
// padlock work to the form's lock server.
class QiesongdianSendViewController : public FormBaseViewController,
                                      public EquipmentFormScreen,
                                      public FuheDelegate {
    Q_OBJECT
public:
    static inline const QString kDescriptionPlaceholder = QStringLiteral("请输入处理说明");
    static inline const QString kCallFirstMessage = QStringLiteral("请先拨打电话，再进行其它操作");
    static inline const QString kCloseLockFirstMessage = QStringLiteral("请先关闭蓝牙锁，再进行存档送签");
    static constexpr int kDescriptionLimit = 45;

    explicit QiesongdianSendViewController(QObject* parent = nullptr);
    ~QiesongdianSendViewController() override;

    void setEquipment(const EquipmentHandover& piece) override;
    void selectFuhe(const QString& name, const QString& flag) override;

    const EquipmentHandover& equipment() const { return m_piece; }
    const QString& strNowTime() const { return m_strNowTime; }
    QString filepath() const;
    QString imageurl() const;
    PhotoAttachment& photo() const { return *m_photo; }
    LockSession* lockSession() const { return m_lock; }
    QString descriptionText() const;
    void setDescriptionText(const QString& text);
    QString reviewerText() const;
    QString guardianText() const;

    LabelTitleRow& companyNameRow() const { return *m_companyNameRow; }
    LabelTitleRow& formNameRow() const { return *m_formNameRow; }
    LabelRow& sbnameRow() const { return *m_sbnameRow; }
    LabelButtonRow& beizhuRow() const { return *m_beizhuRow; }
    TextViewRow& descriptiontextviewRow() const { return *m_descriptiontextviewRow; }
    LabelButtonMoreRow& lockgsButtonRow() const { return *m_lockgsButtonRow; }
    ImageRow& imageRow() const { return *m_imageRow; }
    TextFieldButtonRow& setfuheRow1() const { return *m_signers.reviewerRow(); }
    TextFieldButtonRow& setDuardianRow() const { return *m_signers.guardianRow(); }
    ui::Button* uploadButton() const;
    ui::Button* sendButton() const;
    bool lockButtonsShown() const;

    // The screen's actions, as its buttons run them.
    void callDutyPerson();
    void openPadlockScan();
    void openPadlock();
    void closePadlock();
    void startPhotoCapture();
    void showPhotoSheet();
    void openCamera();
    void storePickedPhoto(const QImage& picked);
    void uploadEquipmentPhoto();
    void openReviewerPicker();
    void openGuardianPicker();
    void checkEquipmentStep();
    void sendEquipmentStep();
    // The message of the first step check that fails, or nothing when the step may go.
    std::optional<QString> stepProblem() const;
    // The lock id the step carries: the scanned padlock's, or "".
    static QString stepLockId();

protected:
    void viewDidLoad() override;
    void formNamesArrived(const CompanyFormNameModel& reply) override;

private:
    void setUpRows();
    bool refusedBeforeCall();
    void closeOpenArrived(const QVariant& object);
    void setLockButtonsShown(bool shown);
    void showEquipmentStepSent(const QiesongdianReturnDataModel& reply);
    // The scanned padlock's last word, true for open; nothing when it has not answered.
    std::optional<bool> padlockSaysOpen() const;
    // Whether the piece must wait for "关锁" (the send's padlock check).
    bool padlockOpen() const;
    // What the lock server is told of the piece's padlock once the piece is recorded.
    LockWorkReport lockWorkReport() const;

    EquipmentHandover m_piece;
    QString m_strNowTime;
    PhotoAttachment* m_photo = nullptr;
    LockSession* m_lock = nullptr;

    std::shared_ptr<LabelTitleRow> m_companyNameRow;
    std::shared_ptr<LabelTitleRow> m_formNameRow;
    std::shared_ptr<LabelRow> m_systemRow;
    std::shared_ptr<LabelRow> m_pdsnameRow;
    std::shared_ptr<LabelRow> m_pnameRow;
    std::shared_ptr<LabelRow> m_sbnameRow;
    std::shared_ptr<LabelButtonRow> m_beizhuRow;
    std::shared_ptr<TextViewRow> m_descriptiontextviewRow;
    std::unique_ptr<LimitedTextArea<TextViewCell>> m_description;
    std::shared_ptr<LabelButtonMoreRow> m_lockgsButtonRow;
    std::shared_ptr<ImageRow> m_imageRow;
    SignerPickers m_signers;
    std::shared_ptr<LabelRow> m_jiangeRow;
    std::shared_ptr<ButtonFooter> m_upimageRow;
    std::shared_ptr<ButtonFooter> m_cundangsongqianRow;
};

} // namespace app
