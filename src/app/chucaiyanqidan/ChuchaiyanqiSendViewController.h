#pragma once

#include "app/chucaiyanqidan/ChuchaiyanqiData.h"
#include "app/chucaiyanqidan/CostcenterccyqViewController.h"
#include "app/formlist/ComputedRows.h"
#include "app/formlist/DateTimePick.h"
#include "app/formlist/FormBaseViewController.h"
#include "app/formlist/ReviewerField.h"
#include "app/formmakers/LimitedTextArea.h"
#include "app/formmakers/TextViewRow.h"

#include <memory>
#include <optional>

namespace app {

class ButtonFooter;
class LabelRow;
class LabelTitleRow;
class PickFieldRow;

// The trip-extension form ("出差延期单"): an earlier trip order picked from the applicant's own,
// a reason, the extension's start and end (a date, then an hour:minute), the extension days
// and new total that the server counts, and the reviewers. In detail mode it shows a listed
// form read-only.
//
// Every value the form shows lives in its rows. A new start, end or earlier order empties the
// day counts (the send then asks for a new count), and a count asked for older inputs is
// dropped when it arrives.
class ChuchaiyanqiSendViewController : public FormBaseViewController,
                                       public FormDetailScreen<ChuchaiyanqiData>,
                                       public costcengterDelegate2 {
    Q_OBJECT
public:
    explicit ChuchaiyanqiSendViewController(QObject* parent = nullptr);
    ~ChuchaiyanqiSendViewController() override;

    std::optional<ChuchaiyanqiData> chuchaiyanqidetailmodel;
    void setDetailRecord(const ChuchaiyanqiData& record) override { chuchaiyanqidetailmodel = record; }

    static constexpr int kReasonLimit = 45;

    // The picked moments ("yyyy/MM/dd", "HH:mm") and the row being picked ("01" start, "02" end).
    QString startdate, enddate, startTime, endTime;
    QString flag = QStringLiteral("01");
    // The last count that arrived for the inputs shown.
    std::optional<JisuandaysData2> jisuandaysdata2;

    // What the rows show (the checks and the requests read these).
    QString previousNumber() const;
    QString shown(const LabelRow& row) const;
    QString reasonText() const;

    LabelRow* statelabelRow() const { return m_stateRow.get(); }
    TextViewRow* reasontextviewRow() const { return m_reasonRow.get(); }
    LabelRow* startdatetimeRow() const { return m_startRow.get(); }
    LabelRow* enddatetimeRow() const { return m_endRow.get(); }
    LabelRow* daysRow() const { return m_daysRow.get(); }
    LabelRow* zdaysRow() const { return m_zdaysRow.get(); }
    PickFieldRow* setfuheRow1() const { return m_reviewers.row().get(); }
    ui::Button* calculateButton() const;
    DateTimePick& pick() { return m_pick; }

    // The screen's actions, as its rows and buttons send them.
    void openPreviousTripPicker();
    void selectPreviousTripOrder(const QString& number, const QString& days, const QString& place,
                                 const QString& dates) override;
    void selectChangyong(const QStringList& names) { m_reviewers.selectChangyong(names); }
    void pickStartDate();
    void pickEndDate();
    void calculateDays();
    void validateForm();

protected:
    void viewDidLoad() override;
    void formNamesArrived(const CompanyFormNameModel& reply) override;
    void supervisorArrived(bool applicantIsSupervisor) override;

private:
    void buildRows();
    void fillDetail();
    void pickDateTime(const QDate& earliest, const QDate& latest);
    void momentPicked(const QString& rowFlag, const QString& date, const QString& time);
    void setShown(LabelRow& row, const QString& value);
    void inputsChanged();
    std::optional<QString> orderProblem() const;
    void submitForm();

    std::shared_ptr<LabelTitleRow> m_companyNameRow, m_formNameRow;
    std::shared_ptr<LabelRow> m_stateRow, m_ccrqRow, m_ccdaysRow, m_addressRow, m_startRow, m_endRow, m_daysRow,
        m_zdaysRow, m_jiangeRow;
    std::shared_ptr<PickFieldRow> m_costcenterRow;
    std::shared_ptr<TextViewRow> m_reasonRow;
    std::unique_ptr<LimitedTextArea<TextViewCell>> m_reason;
    std::shared_ptr<ButtonFooter> m_jisuandaysRow;
    ReviewerField m_reviewers{this};
    DateTimePick m_pick;
    std::unique_ptr<ComputedRows> m_counts;   // the two day rows
};

} // namespace app
