#pragma once

#include "app/formlist/FormBaseViewController.h"
#include "app/formlist/ReviewerField.h"
#include "app/formmakers/LimitedTextArea.h"
#include "app/formmakers/TextViewRow.h"
#include "app/ticket/CostcenterViewController.h"
#include "app/ticket/DingpiaoData.h"

#include <QDate>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

namespace app {

class CheckButtonRow;
class LabelRow;
class LabelTitleRow;
class PickFieldRow;
class RadioButtonRow;

// The travel-ticket form ("订票核定单"): the ticket type and purchase reason, the cost centre it
// is charged to (from the cost-centre picker), the start and return dates, the itinerary and
// the reviewers. Two supervisors govern the reviewers: the last one must be the unit supervisor,
// or the direct supervisor when the applicant is the unit supervisor. In detail mode the screen
// shows a listed form read-only, with its payment choices and booking situation.
//
// Every value the form shows lives in its rows (the choice groups keep theirs in their items);
// the checks and the request read them there.
class DingpiaoSendViewController : public FormBaseViewController,
                                   public FormDetailScreen<DingpiaoData>,
                                   public costcengterDelegate {
    Q_OBJECT
public:
    explicit DingpiaoSendViewController(QObject* parent = nullptr);
    ~DingpiaoSendViewController() override;

    std::optional<DingpiaoData> Dingpiaodetailmodel;
    // "0" leaves the title empty; any other value gives "填写订票核定单".
    QString formmain = QStringLiteral("1");
    void setDetailRecord(const DingpiaoData& record) override { Dingpiaodetailmodel = record; }
    void setFormmain(const QString& value) override { formmain = value; }

    static constexpr int kRoutingLimit = 45;
    static inline const QStringList kTypes = {QStringLiteral("机票"), QStringLiteral("火车票")};
    static inline const QStringList kReasons = {QStringLiteral("出差"), QStringLiteral("返台"), QStringLiteral("眷属"),
                                                QStringLiteral("其他")};
    static inline const QString kNoDirectSupervisorMessage =
        QStringLiteral("未获取到您的直属主管信息,请重新登录或咨询资讯处!");

    // The reason as the server takes it: "返台" and "眷属" are widened, the others stay.
    static QString widenedReason(const QString& reason);
    // The pieces of a listed value joined with "&#"; an empty text is one empty piece.
    static QStringList detailPieces(const std::optional<QString>& joined);

    // The date ranges the two date rows offer today (the return range follows the start date).
    std::pair<QDate, QDate> startDateRange() const;
    std::pair<QDate, QDate> returnDateRange() const;

    // What the rows show (the checks and the request read these).
    QString costCenterText() const;
    QString startDateText() const;
    QString returnDateText() const;
    QString routingText() const;
    QString reviewersText() const { return m_reviewers.text(); }
    QString typeChoice() const;
    QString reasonChoice() const;
    const QString& bmzszg() const { return m_bmzszg; }

    LabelTitleRow* companyNameRow() const { return m_companyNameRow.get(); }
    LabelRow* stateRow() const { return m_stateRow.get(); }
    RadioButtonRow* typeRow() const { return m_typeRow.get(); }
    RadioButtonRow* reasonRow() const { return m_reasonRow.get(); }
    PickFieldRow* costcenterRow() const { return m_costcenterRow.get(); }
    LabelRow* startDateRow() const { return m_startDateRow.get(); }
    LabelRow* returnDateRow() const { return m_returnDateRow.get(); }
    TextViewRow* routingRow() const { return m_routingRow.get(); }
    CheckButtonRow* paymentRow() const { return m_paymentRow.get(); }
    TextViewRow* descRow() const { return m_descRow.get(); }
    PickFieldRow* reviewerRow() const { return m_reviewers.row().get(); }

    // The screen's actions, as its rows and buttons send them.
    void openCostcenterPicker();
    void selectCostcenter(const QString& costcenter, const QString& pageflag) override;
    void selectChangyong(const QStringList& names) { m_reviewers.selectChangyong(names); }
    void clearReviewers() { m_reviewers.clear(); }
    void saveAndSend();

protected:
    void viewDidLoad() override;
    void formNamesArrived(const CompanyFormNameModel& reply) override;

private:
    void buildRows();
    void prepareCreate();
    void fillDetail();
    void loadDirectSupervisor();
    void pickDate(const std::shared_ptr<LabelRow>& row, const std::pair<QDate, QDate>& range);
    void submitForm(const QString& reason);

    std::shared_ptr<LabelTitleRow> m_companyNameRow, m_formNameRow;
    std::shared_ptr<LabelRow> m_stateRow, m_startDateRow, m_returnDateRow, m_jiangeRow;
    std::shared_ptr<RadioButtonRow> m_typeRow, m_reasonRow;
    std::shared_ptr<PickFieldRow> m_costcenterRow;
    std::shared_ptr<TextViewRow> m_routingRow, m_descRow;
    std::shared_ptr<CheckButtonRow> m_paymentRow;
    std::unique_ptr<LimitedTextArea<TextViewCell>> m_routing;
    QString m_bmzszg;
    ReviewerField m_reviewers{this, formrules::directSupervisorRule([this] { return m_bmzszg; })};
};

} // namespace app
