#pragma once

#include "app/chuqingdan/ChuqingData.h"
#include "app/formlist/FormBaseViewController.h"
#include "app/formlist/ReviewerField.h"
#include "app/formmakers/LimitedTextArea.h"
#include "app/formmakers/TextViewRow.h"
#include "platform/foundation/RequestStamp.h"
#include "platform/ui/StringPickerSheet.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

namespace app {

class LabelRow;
class LabelTitleRow;
class PickFieldRow;
class TextViewRow;

// The rest-day and holiday attendance form ("排休公休出勤申请单"): a reason, a date, a time span
// (whole day, morning or afternoon) on one of the applicant's shifts, the times and hours the
// server gives for that choice, and the reviewers. In detail mode it shows a listed form
// read-only.
//
// Every value the form shows lives in its rows. A new span and shift take effect only with
// their hours: until that reply succeeds the form keeps (and would send) the last good values,
// and a reply for an older pick is dropped.
class ChuqingShenqingViewController : public FormBaseViewController, public FormDetailScreen<ChuqingData> {
    Q_OBJECT
public:
    explicit ChuqingShenqingViewController(QObject* parent = nullptr);
    ~ChuqingShenqingViewController() override;

    std::optional<ChuqingData> chuqingdetailmodel;
    void setDetailRecord(const ChuqingData& record) override { chuqingdetailmodel = record; }

    static constexpr int kReasonLimit = 45;
    static inline const QStringList kSpans = {QStringLiteral("全  天"), QStringLiteral("上半天"),
                                              QStringLiteral("下半天")};
    static inline const QString kLimitTitle = QStringLiteral("出勤已达上限，是否继续送签？");
    static inline const QString kNoHoursMessage = QStringLiteral("未获取到时数信息,请重新登录或咨询资讯处!");

    // The span code of a span text ("2", "0", "1"; empty for any other), and back.
    static QString spanCode(const QString& spanText);
    static QString spanText(const QString& code);

    // What the rows show (the checks and the request read these).
    QString reasonText() const;
    QString dateText() const;
    QString shiftText() const;
    QString timeText() const;
    QString hoursText() const;
    QString reviewersText() const { return m_reviewers.text(); }
    const QStringList& banbievalues() const { return m_banbievalues; }
    // The values of the last successful hours reply (sent with the form).
    const QString& selrangs() const { return m_selrangs; }
    const QString& selrang() const { return m_selrang; }
    const QString& d() const { return m_d; }
    const QString& dc() const { return m_dc; }
    const QString& startTime() const { return m_startTime; }
    const QString& endTime() const { return m_endTime; }

    LabelTitleRow* companyNameRow() const { return m_companyNameRow.get(); }
    LabelRow* stateRow() const { return m_stateRow.get(); }
    TextViewRow* reasonRow() const { return m_reasonRow.get(); }
    LabelRow* dateRow() const { return m_dateRow.get(); }
    LabelRow* shiftRow() const { return m_shiftRow.get(); }
    LabelRow* timeRow() const { return m_timeRow.get(); }
    LabelRow* hoursRow() const { return m_hoursRow.get(); }
    PickFieldRow* reviewerRow() const { return m_reviewers.row().get(); }
    ui::StringPickerSheet* shiftPicker() const { return m_shiftPicker; }

    // The screen's actions, as its rows and buttons send them.
    void pickDate();
    void showShiftPicker();
    void shiftPicked(const QString& span, const QString& shift);
    void selectChangyong(const QStringList& names) { m_reviewers.selectChangyong(names); }
    void clearReviewers() { m_reviewers.clear(); }
    void saveAndSend();

protected:
    void viewDidLoad() override;
    void formNamesArrived(const CompanyFormNameModel& reply) override;
    void supervisorArrived(bool applicantIsSupervisor) override;

private:
    void buildRows();
    void fillDetail();
    void loadShifts();
    void presentNotice(const QString& message);
    void setShown(LabelRow& row, const QString& value);
    void submitForm(const QString& flag, std::function<void(const FormCreateReply&)> success, Failure failure);

    std::shared_ptr<LabelTitleRow> m_companyNameRow, m_formNameRow;
    std::shared_ptr<LabelRow> m_stateRow, m_dateRow, m_shiftRow, m_timeRow, m_hoursRow, m_jiangeRow;
    std::shared_ptr<TextViewRow> m_reasonRow;
    std::unique_ptr<LimitedTextArea<TextViewCell>> m_reason;
    ReviewerField m_reviewers{this};

    QStringList m_banbievalues;
    QString m_selrangs = kSpans.first();
    QString m_selrang, m_d, m_dc, m_startTime, m_endTime;
    platform::RequestStamp m_hoursStamp;
    QPointer<ui::StringPickerSheet> m_shiftPicker;
};

} // namespace app
