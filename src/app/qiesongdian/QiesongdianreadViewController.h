#pragma once

#include "app/formlist/FormBaseViewController.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/TextFieldButtonRow.h"
#include "app/formmakers/headerfooters/ButtonFooter.h"
#include "app/qiesongdian/FuheViewController.h"
#include "app/qiesongdian/QiesongdianData.h"
#include "app/qiesongdian/QiesongdianLists.h"
#include "app/qiesongdian/SignerPickers.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace app {

class SectionMaker;

// One cut or restore form as the list holds it, read-only: the form's header, then a block per
// piece of equipment (panel, equipment, remark with a call button on restore forms, photo,
// handling note). Once no piece is pending the reviewer and guardian can be picked and the form
// sent on for signing.
class QiesongdianreadViewController : public FormBaseViewController,
                                      public QiesongdianRecordScreen,
                                      public FuheDelegate {
    Q_OBJECT
public:
    explicit QiesongdianreadViewController(QObject* parent = nullptr);
    ~QiesongdianreadViewController() override;

    void setQiesongdianForm(const QString& formmain, const QiesongdianData& record) override;
    void selectFuhe(const QString& name, const QString& flag) override;

    const QString& formmain() const { return m_formmain; }
    const std::optional<QiesongdianData>& qiesongdiandetailmodel() const { return m_record; }

    // Whether the reviewer and guardian rows and the send button show: hidden only while the
    // done marks list exactly `rowcount` entries and one of them is "0".
    static bool sendControlsShown(const QiesongdianData& record);

    // The blocks built, and the rows the screen keeps.
    int blockCount() const { return m_blockCount; }
    SectionMaker& firstSection() const { return *m_first; }
    LabelTitleRow& companyNameRow() const { return *m_companyNameRow; }
    LabelTitleRow& formNameRow() const { return *m_formNameRow; }
    TextFieldButtonRow& setfuheRow1() const { return *m_signers.reviewerRow(); }
    TextFieldButtonRow& setDuardianRow() const { return *m_signers.guardianRow(); }
    ui::Button* sendButton() const;
    QString reviewerText() const;
    QString guardianText() const;

    void callDutyPerson(int block);
    void openGuardianPicker();
    void openReviewerPicker();
    void clearPickerRow(TextFieldButtonRow& row);
    void saveAndSend();
    void sendForSigning();

protected:
    void viewDidLoad() override;
    void formNamesArrived(const CompanyFormNameModel& reply) override;

private:
    void buildReviewForm();
    void appendBlock(int i, bool last);

    QString m_formmain = QStringLiteral("1");
    std::optional<QiesongdianData> m_record;
    QStringList m_selectednumbers;
    int m_blockCount = 0;

    std::shared_ptr<SectionMaker> m_first;
    std::shared_ptr<LabelTitleRow> m_companyNameRow;
    std::shared_ptr<LabelTitleRow> m_formNameRow;
    std::shared_ptr<LabelRow> m_systemRow;
    std::shared_ptr<LabelRow> m_pdsnameRow;
    std::shared_ptr<LabelRow> m_jiangeRow2;
    SignerPickers m_signers;
    std::shared_ptr<LabelRow> m_jiangeRow;
    std::shared_ptr<ButtonFooter> m_cundangsongqianRow;
};

} // namespace app
