#pragma once

#include "app/formlist/AgentField.h"
#include "app/formlist/DateTimePick.h"
#include "app/formlist/FormBaseViewController.h"
#include "app/formlist/ReviewerField.h"
#include "app/formmakers/LimitedTextArea.h"
#include "app/qingjiadan/QingjiaData.h"
#include "app/qingjiadan/TypeViewController.h"
#include "platform/foundation/RequestStamp.h"
#include "platform/ui/DatePickerSheet.h"
#include "platform/ui/StringPickerSheet.h"
#include "platform/ui/TableView.h"

#include <QDate>
#include <QPointer>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

namespace ui {
class Button;
} // namespace ui

namespace app {

class ButtonBarRow;
class CheckBoxRow;
class FormMaker;
class LabelButtonRow;
class LabelRow;
class PickFieldRow;
class SectionMaker;
class TextFieldRow;
class TextViewScanCell;
class TextViewScanRow;

// The leave form (请假单) and its official-outing variant (公出单): up to six leave lines, each
// with a start and an end picked as a date and then an hour:minute, a leave type and the hours
// the server computes; the total, the reason, the 销假 box, the agent and the reviewers. In
// detail mode it shows a listed form read-only.
//
// Every value the form shows lives in its rows, so a row that is drawn again shows the same
// value, and the checks and the requests read the rows. A change of a line empties that line's
// hours and the total, so hours computed for other lines are never filed.
class QingjiaShenqingViewController : public FormBaseViewController,
                                     public typeDelegate,
                                     public FormDetailScreen<QingjiaData> {
    Q_OBJECT
public:
    explicit QingjiaShenqingViewController(QObject* parent = nullptr);
    ~QingjiaShenqingViewController() override;

    // Set by the opener before the view loads.
    QString formmain = QStringLiteral("0");     // "0" leave, "1" official outing
    std::optional<QingjiaData> qingjiadetailmodel;
    void setFormmain(const QString& kind) override { formmain = kind; }
    void setDetailRecord(const QingjiaData& record) override { qingjiadetailmodel = record; }

    static constexpr int kMaxLines = 6;
    static constexpr int kReasonLimit = 30;     // maxNumber

    // One leave line: its rows and the picked date and time texts.
    struct LeaveLine {
        QString fdate, ftime, tdate, ttime;
        std::shared_ptr<LabelButtonRow> start, end, type;
        std::shared_ptr<TextFieldRow> hours;
        std::shared_ptr<SectionMaker> section;
    };

    // The state the checks and requests read.
    int steppervalued() const { return m_steppervalued; }
    const LeaveLine& line(int index) const { return m_lines[size_t(index)]; }
    QString lineStartText(int index) const;
    QString lineEndText(int index) const;
    QString lineTypeText(int index) const;
    QString lineHoursText(int index) const;
    QString hourstotalText() const;
    QString reasonText() const;
    QString agentText() const;
    QString reviewersText() const;
    bool cancelAbsenceChecked() const;
    QString flag() const { return m_flag; }
    QString typeflag() const { return m_typeflag; }
    QString cancelAbsence() const { return m_cancelAbsence; }
    QString lastfuhe() const { return m_reviewers.last(); }
    const QString& agentmancompany() const { return m_agent.company(); }
    const QStringList& selectednumbers() const { return m_reviewers.selected(); }
    const QStringList& selectednumbersagent() const { return m_agent.selected(); }

    // The rows (for the screen's own tests and snapshots).
    LabelRow* companyRow() const { return m_companyRow.get(); }
    LabelRow* frmnameRow() const { return m_frmnameRow.get(); }
    LabelRow* frmstateRow() const { return m_frmstateRow.get(); }
    TextFieldRow* hourstotalRow() const { return m_hourstotalRow.get(); }
    TextViewScanRow* reasonRow() const { return m_reasonRow.get(); }
    CheckBoxRow* xiaojiaRow() const { return m_xiaojiaRow.get(); }
    PickFieldRow* agentRow() const { return m_agent.row().get(); }
    PickFieldRow* reviewerRow() const { return m_reviewers.row().get(); }
    ButtonBarRow* leaveBarRow() const { return m_leaveBar.get(); }
    ButtonBarRow* outingBarRow() const { return m_outingBar.get(); }
    ButtonBarRow* sendRow() const { return m_sendBar.get(); }

    // The pickers now open (null when none).
    ui::DatePickerSheet* datePicker() const { return m_pick.datePicker(); }
    ui::StringPickerSheet* stringPicker() const { return m_stringPicker ? m_stringPicker.data() : m_pick.stringPicker(); }

    // Actions, as the screen's buttons send them.
    void changetimelineAction(bool remove);          // add or remove a line
    void selectdate(int tag);                         // 51-56 start, 61-66 end, 71-76 type
    void checkButton();                               // the 销假 box
    void jisuanshishu();                              // compute the hours
    void cundangsongqian();                           // save and send
    void setreason();
    void setagentman();
    void deleteagent();
    void setfuherenyuan();
    void deletefuherenyuan();
    void dismissKeyboard();

    // The pickers' results.
    void datePicked(const QDate& date);                               // then the time picker
    void timePicked(const ui::StringPickerSheet::Selection& selection);
    void timeCancelled();
    void typePicked(const QString& type);
    void reasonPicked(const QString& reason);
    void selectChangyong(const QStringList& names);          // the reviewers
    void selectChangyongagent(const QStringList& agent);     // [name, company]
    void selectType(const QString& text, const QString& pageflag) override;  // the unused type list

    // Checks lines 1 to steppervalued in order and joins them; the first failing message.
    std::optional<QString> collectLeaveLines(bool hoursRequired);
    const QString& startTimeymd() const { return m_startTimeymd; }
    const QString& endTimeymd() const { return m_endTimeymd; }
    const QString& startTime() const { return m_startTime; }
    const QString& endTime() const { return m_endTime; }
    const QString& type() const { return m_type; }
    const QString& hourscollection() const { return m_hourscollection; }

protected:
    void viewDidLoad() override;
    void formNamesArrived(const CompanyFormNameModel& reply) override;
    void supervisorArrived(bool applicantIsSupervisor) override;

private:
    void buildRows();
    void setupCreateVariant();
    void setupDetail();
    void showLines(int count);
    void showLeaveDatePicker();
    void momentPicked(const DateTimePick::Moment& moment);
    void timeCancelledAfter(const QString& pickedDate);
    void showLeaveTypePicker();
    void showLeaveReasonPicker();
    void submitLeaveForm();
    void hoursReplyArrived();
    // A line's start, end or type changed, or a line came or went: its hours and the total no
    // longer hold, and a calculation still running answers for other lines.
    void lineInputsChanged(int index);
    void setLineHours(int index, const QString& hours);
    void setHourstotal(const QString& total);
    void setReasonTitle(const QString& title);
    // The line a flag names (0-5) and whether it is the start, or nothing.
    std::optional<std::pair<int, bool>> flagTarget() const;
    std::shared_ptr<LabelButtonRow> makePickRow(const QString& title, int tag);

    std::shared_ptr<SectionMaker> m_headSection, m_barSection, m_tailSection;
    std::shared_ptr<LabelRow> m_companyRow, m_frmnameRow, m_frmstateRow;
    std::array<LeaveLine, kMaxLines> m_lines;
    std::shared_ptr<ButtonBarRow> m_leaveBar, m_outingBar, m_sendBar;
    std::shared_ptr<TextFieldRow> m_hourstotalRow;
    std::shared_ptr<TextViewScanRow> m_reasonRow;
    std::shared_ptr<CheckBoxRow> m_xiaojiaRow;
    std::unique_ptr<LimitedTextArea<TextViewScanCell>> m_reason;
    AgentField m_agent{this};
    ReviewerField m_reviewers{this};
    DateTimePick m_pick;

    int m_steppervalued = 1;
    QString m_flag = QStringLiteral("01");
    QString m_typeflag = QStringLiteral("01");
    QString m_cancelAbsence = QStringLiteral("0");
    QString m_startTimeymd, m_endTimeymd, m_startTime, m_endTime, m_type, m_hourscollection;
    std::vector<JisuanshishuData> m_jisuanshishudata;
    platform::RequestStamp m_hoursStamp;
    int m_hoursRunning = 0;

    QPointer<ui::StringPickerSheet> m_stringPicker;   // the type and reason lists
};

} // namespace app
