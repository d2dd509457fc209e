#pragma once

#include "app/formlist/FormBaseViewController.h"
#include "app/formlist/ReviewerField.h"
#include "app/formmakers/LimitedTextArea.h"
#include "app/jiabandan/JiabanData.h"
#include "platform/ui/DatePickerSheet.h"
#include "platform/ui/StringPickerSheet.h"

#include <QDate>
#include <QPointer>

#include <memory>
#include <optional>

namespace app {

class CheckButtonRow;
class LabelRow;
class LabelTitleRow;
class PickFieldRow;
class SectionMaker;
class TextViewRow;
class TextViewCell;

// The overtime form: an application (加班申请单, formmain "0") or a daily report (加班日报表, any
// other formmain), with its date, its time span picked start then end, the minutes between
// them, 连班, the reason and the reviewers. In detail mode it shows a listed form read-only.
//
// Every value the form shows lives in its rows, so a row drawn again shows the same value, and
// the checks and the request read the rows.
class JiabanSendViewController : public FormBaseViewController, public FormDetailScreen<JiabanData> {
    Q_OBJECT
public:
    explicit JiabanSendViewController(QObject* parent = nullptr);
    ~JiabanSendViewController() override;

    // Set by the opener before the view loads.
    QString formmain = QStringLiteral("1");
    std::optional<JiabanData> jiabandetailmodel;
    void setFormmain(const QString& kind) override { formmain = kind; }
    void setDetailRecord(const JiabanData& record) override { jiabandetailmodel = record; }

    static constexpr int kReasonLimit = 45;
    static inline const QString kLimitTitle = QStringLiteral("加班已达上限，是否继续送签？");

    bool isApplication() const { return formmain == QLatin1String("0"); }
    const QString& startTime() const { return m_startTime; }
    const QString& endTime() const { return m_endTime; }

    // The values the checks and the request read, from the rows.
    QString reasonText() const;
    QString dateText() const;
    QString spanText() const;
    QString minutesText() const;
    bool lianbanChecked() const;
    QString reviewersText() const { return m_reviewers.text(); }
    const QString& lastfuhe() const { return m_reviewers.last(); }

    // The rows (for the screen's own tests and snapshots).
    LabelTitleRow* companyNameRow() const { return m_companyNameRow.get(); }
    LabelTitleRow* formNameRow() const { return m_formNameRow.get(); }
    LabelRow* statelabelRow() const { return m_statelabelRow.get(); }
    TextViewRow* reasonRow() const { return m_reasonRow.get(); }
    LabelRow* selectdateRow() const { return m_selectdateRow.get(); }
    LabelRow* selecthmRow() const { return m_selecthmRow.get(); }
    LabelRow* chuqinghourRow() const { return m_chuqinghourRow.get(); }
    CheckButtonRow* checkGroupRow() const { return m_checkGroupRow.get(); }
    PickFieldRow* reviewerRow() const { return m_reviewers.row().get(); }

    // The sheets now open (null when none).
    ui::DatePickerSheet* datePicker() const { return m_datePicker; }
    ui::StringPickerSheet* timePicker() const { return m_timePicker; }

    // Actions, as the rows and the button send them.
    void showDatePicker();
    // A tap on the time-span row: the start sheet, then the end sheet.
    void selectSpan();
    void showStartTimePicker();
    void showEndTimePicker();
    void saveAndSend();
    void selectChangyong(const QStringList& names) { m_reviewers.selectChangyong(names); }
    // The reviewer row's right button (the picker) and its left button (clear).
    void openFrequentReviewerPicker();
    void clearReviewers();
    // A tap on the 连班 box.
    void toggleLianban();

    // The minutes from start to end, over midnight when the end comes first; nothing when a
    // time does not read as "HH:mm".
    static std::optional<int> overtimeMinutes(const QString& start, const QString& end);

protected:
    void viewDidLoad() override;
    void formNamesArrived(const CompanyFormNameModel& reply) override;
    void supervisorArrived(bool applicantIsSupervisor) override;

private:
    void buildRows();
    void setupCreate();
    void fillDetail();
    void startPicked(const QString& time);
    void endPicked(const std::optional<QString>& time);
    void setRowValue(LabelRow& row, const QString& value);
    std::optional<QString> timeProblem() const;
    void submitJiaban();

    std::shared_ptr<SectionMaker> m_section;
    std::shared_ptr<LabelTitleRow> m_companyNameRow, m_formNameRow;
    std::shared_ptr<LabelRow> m_statelabelRow, m_selectdateRow, m_selecthmRow, m_chuqinghourRow, m_lastRow;
    std::shared_ptr<TextViewRow> m_reasonRow;
    std::shared_ptr<CheckButtonRow> m_checkGroupRow;
    std::unique_ptr<LimitedTextArea<TextViewCell>> m_reason;
    ReviewerField m_reviewers{this};

    QString m_startTime = QStringLiteral("17:00");
    QString m_endTime = QStringLiteral("20:30");
    QPointer<ui::DatePickerSheet> m_datePicker;
    QPointer<ui::StringPickerSheet> m_timePicker;
};

} // namespace app
