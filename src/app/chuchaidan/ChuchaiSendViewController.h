#pragma once

#include "app/chuchaidan/ChuchaiData.h"
#include "app/formlist/AgentField.h"
#include "app/formlist/ComputedRows.h"
#include "app/formlist/DateTimePick.h"
#include "app/formlist/FormBaseViewController.h"
#include "app/formlist/ReviewerField.h"
#include "app/formmakers/LimitedTextArea.h"

#include <QDate>

#include <memory>
#include <optional>
#include <utility>

namespace app {

class ButtonFooter;
class LabelRow;
class LabelTitleRow;
class PickFieldRow;
class SectionMaker;
class TextViewCell;
class TextViewRow;

// The business-trip form (出差单): the reason and place, the start and end picked as a date then
// an hour:minute, the days the server counts from them, the duty agent (told to the server at
// once) and the reviewers. In detail mode it shows a listed form read-only.
//
// Every value the form shows lives in its rows, so a row drawn again shows the same value, and
// the checks and the request read the rows. The day count belongs to the start and end it was
// counted for: picking either again empties it.
class ChuchaiSendViewController : public FormBaseViewController, public FormDetailScreen<ChuchaiData> {
    Q_OBJECT
public:
    explicit ChuchaiSendViewController(QObject* parent = nullptr);
    ~ChuchaiSendViewController() override;

    // Set by the opener before the view loads.
    QString formmain = QStringLiteral("1");
    std::optional<ChuchaiData> chuchaidetailmodel;
    void setFormmain(const QString& kind) override { formmain = kind; }
    void setDetailRecord(const ChuchaiData& record) override { chuchaidetailmodel = record; }

    static constexpr int kReasonLimit = 45;
    static constexpr int kPlaceLimit = 30;

    // The picked start and end ("yyyy/MM/dd", "HH:mm").
    const QString& startdate() const { return m_startdate; }
    const QString& enddate() const { return m_enddate; }
    const QString& startTime() const { return m_startTime; }
    const QString& endTime() const { return m_endTime; }

    // The values the checks and the requests read, from the rows.
    QString reasonText() const;
    QString placeText() const;
    QString startText() const;
    QString endText() const;
    QString daysText() const;
    QString agentText() const { return m_agent.name(); }
    const QString& agentmancompany() const { return m_agent.company(); }
    QString reviewersText() const { return m_reviewers.text(); }
    const QString& lastfuhe() const { return m_reviewers.last(); }

    // The rows (for the screen's own tests and snapshots).
    LabelTitleRow* companyNameRow() const { return m_companyNameRow.get(); }
    LabelRow* statelabelRow() const { return m_statelabelRow.get(); }
    TextViewRow* reasontextviewRow() const { return m_reasonRow.get(); }
    TextViewRow* addresstextviewRow() const { return m_placeRow.get(); }
    LabelRow* startdatetimeRow() const { return m_startRow.get(); }
    LabelRow* enddatetimeRow() const { return m_endRow.get(); }
    LabelRow* daysRow() const { return m_daysRow.get(); }
    PickFieldRow* setagentmanRow() const { return m_agent.row().get(); }
    PickFieldRow* setfuheRow1() const { return m_reviewers.row().get(); }
    ButtonFooter* jisuandaysRow() const { return m_daysFooter.get(); }
    // The date, then the hour:minute sheet of the row being picked.
    const DateTimePick& dateTimePick() const { return m_pick; }

    // Actions, as the rows, buttons and pickers send them.
    void pickStartDate();
    void pickEndDate();
    void calculateDays();
    void saveAndSend();
    void selectChangyong(const QStringList& names) { m_reviewers.selectChangyong(names); }
    void selectChangyongagent(const QStringList& agent) { m_agent.selectChangyongagent(agent); }

    // The bounds of the date sheets: a start from today to the end of the month after next; an
    // end from the start to the end of the start's month after next (today's bounds while no
    // start reads). The maximum is never before the minimum.
    static std::pair<QDate, QDate> startBounds(const QDate& today);
    static std::pair<QDate, QDate> endBounds(const QString& startdate, const QDate& today);

protected:
    void viewDidLoad() override;
    void formNamesArrived(const CompanyFormNameModel& reply) override;
    void supervisorArrived(bool applicantIsSupervisor) override;

private:
    enum class End { start, end };
    void buildRows();
    void setupCreate();
    void fillDetail();
    void pickMoment(End end, std::pair<QDate, QDate> bounds);
    void setMoment(End end, const QString& date, const QString& time);
    std::optional<QString> orderProblem() const;
    void submitForm();

    std::shared_ptr<SectionMaker> m_section, m_sendSection;
    std::shared_ptr<LabelTitleRow> m_companyNameRow, m_formNameRow;
    std::shared_ptr<LabelRow> m_statelabelRow, m_startRow, m_endRow, m_daysRow, m_jiangeRow;
    std::shared_ptr<TextViewRow> m_reasonRow, m_placeRow;
    std::shared_ptr<ButtonFooter> m_daysFooter;
    std::unique_ptr<LimitedTextArea<TextViewCell>> m_reason, m_place;
    std::unique_ptr<ComputedRows> m_days;
    AgentField m_agent{this};
    ReviewerField m_reviewers{this};
    DateTimePick m_pick;

    QString m_startdate, m_enddate, m_startTime, m_endTime;
};

} // namespace app
