/*
 * Runs the rest-day attendance form in create or detail mode. The constructor builds the rows
 * once; viewDidLoad places them in a section. In detail mode it fills them read-only from the
 * listed record; otherwise it wires the date picker, the shift picker and the send footer. Picking
 * a span and a shift asks the server for the times and hours, and only a reply with a start time
 * overwrites the stored values and the shown rows. Sending checks what the rows show and the
 * reviewers, then posts to the ordinary path or the supervisor path.
 */
#include "app/chuqingdan/ChuqingShenqingViewController.h"

#include "app/core/Colors.h"
#include "app/core/FormDate.h"
#include "app/core/Toasts.h"
#include "app/formlist/FormRows.h"
#include "app/formlist/FormText.h"
#include "app/formmakers/DetailTextRows.h"
#include "app/formmakers/FormMaker.h"
#include "app/formmakers/FormRowStyles.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/PickFieldRow.h"
#include "app/formmakers/SectionMaker.h"
#include "app/widgets/ShowDatePicker.h"
#include "platform/foundation/Bound.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextView.h"

namespace app {

ChuqingShenqingViewController::ChuqingShenqingViewController(QObject* parent)
    : FormBaseViewController(QStringLiteral("jiabanshenqing"), ui::TableView::Style::Plain, parent)
{
    // The rows exist from construction, before any record is set or the view loads.
    buildRows();
}

ChuqingShenqingViewController::~ChuqingShenqingViewController() = default;

QString ChuqingShenqingViewController::spanCode(const QString& text)
{
    // The code is chosen by position in kSpans: the first text gives "2", the second "0" and the
    // third "1". A text not in kSpans gives an empty code.
    const qsizetype index = kSpans.indexOf(text);
    static const QStringList codes{QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("1")};
    return index < 0 ? QString() : codes[index];
}

QString ChuqingShenqingViewController::spanText(const QString& code)
{
    // Inverts spanCode by search; an empty or unknown code matches no text and returns empty.
    for (const QString& text : kSpans)
        if (spanCode(text) == code && !code.isEmpty())
            return text;
    return QString();
}

// The reason is the typed text. The other four are what the label rows show, so the checks and the
// request see exactly what is on screen.
QString ChuqingShenqingViewController::reasonText() const { return formtext::typedValue(*m_reasonRow); }
QString ChuqingShenqingViewController::dateText() const { return formtext::shownValue(*m_dateRow); }
QString ChuqingShenqingViewController::shiftText() const { return formtext::shownValue(*m_shiftRow); }
QString ChuqingShenqingViewController::timeText() const { return formtext::shownValue(*m_timeRow); }
QString ChuqingShenqingViewController::hoursText() const { return formtext::shownValue(*m_hoursRow); }

void ChuqingShenqingViewController::buildRows()
{
    // Pickable rows get a predicate that is true only in create mode; plain rows get none.
    const auto labelRow = [this](const QString& title, bool pick) {
        if (!pick)
            return makeFormLabelRow(title);
        return makeFormLabelRow(title, [this] { return formType() == FormType::create; });
    };
    m_companyNameRow = formrows::heading(22);
    m_formNameRow = formrows::heading(20, QStringLiteral("排休公休出勤申请单"));
    m_stateRow = labelRow(QStringLiteral("处理进度"), false);
    // "填单" stands until fillDetail replaces it with the record's state.
    m_stateRow->subTitle = QStringLiteral("填单");
    m_reasonRow = std::make_shared<TextViewRow>();
    m_reasonRow->title = QStringLiteral("出勤事由");
    m_dateRow = labelRow(QStringLiteral("出勤日期"), true);
    m_shiftRow = labelRow(QStringLiteral("时段班别"), true);
    m_timeRow = labelRow(QStringLiteral("起讫时间"), false);
    m_hoursRow = labelRow(QStringLiteral("出勤时数"), false);
    // This untitled row is appended only in create mode, just before the send footer.
    m_jiangeRow = labelRow(QString(), false);
    m_reviewers.row()->title = QStringLiteral("设定主管");
    m_reviewers.row()->setRowHeight(40);
}

void ChuqingShenqingViewController::viewDidLoad()
{
    FormBaseViewController::viewDidLoad();
    // A number needs both a record and its frmno. A new form has no record, so it gets the "填写出勤单"
    // title.
    const bool withNumber = chuqingdetailmodel && chuqingdetailmodel->frmno;
    setTitle(withNumber ? *chuqingdetailmodel->frmno : QStringLiteral("填写出勤单"));
    // A listed form without a number still loads what a new form needs, as it always has.
    if (!withNumber)
        loadShifts();
    // The company name arrives later, in formNamesArrived.
    loadFormNames();

    auto section = std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{
        m_companyNameRow, m_formNameRow, m_stateRow, m_reasonRow, m_dateRow, m_shiftRow, m_timeRow, m_hoursRow,
        m_reviewers.row()});
    // Detail mode wires no pickers and no footer. pickDate, showShiftPicker and saveAndSend also
    // return early outside create mode.
    if (formType() == FormType::detail) {
        fillDetail();
    } else {
        m_reason = makeFormTextArea<TextViewCell>(m_reasonRow, kReasonLimit, QStringLiteral("请输入出勤事由"), this);
        m_dateRow->onSelected = [this](RowMaker&) { pickDate(); };
        m_shiftRow->onSelected = [this](RowMaker&) { showShiftPicker(); };
        section->append(m_jiangeRow);
        addSendFooter(*section, [this] { saveAndSend(); });
    }
    formMaker()->append(section);
    formMaker()->reload();
}

void ChuqingShenqingViewController::fillDetail()
{
    // Called only in detail mode and needs the record to be set.
    const ChuqingData& r = *chuqingdetailmodel;
    using formtext::orEmpty;
    m_stateRow->subTitle = orEmpty(r.frmstate);
    m_reasonRow->text = orEmpty(r.reason);
    m_dateRow->subTitle = orEmpty(r.overtimedate);
    // An empty or unknown span code leaves the whole shift line empty. Otherwise, for example,
    // code "2", d "A1" and dc "08:00-17:00" show the first kSpans text, then "  A1 (08:00-17:00)".
    const QString span = spanText(orEmpty(r.selrang));
    m_shiftRow->subTitle =
        span.isEmpty() ? QString() : span + QStringLiteral("  ") + orEmpty(r.d) + QStringLiteral(" (") + orEmpty(r.dc) + u')';
    // Missing times still show the separator, as " - ".
    m_timeRow->subTitle = orEmpty(r.starttime) + QStringLiteral(" - ") + orEmpty(r.endtime);
    m_hoursRow->subTitle = orEmpty(r.hours);

    // The reason row grows with its text.
    showWholeText(*m_reasonRow);
    showReadOnly(*m_reasonRow);
    // A listed form is not sent again: the reviewer row keeps its band, blank.
    m_reviewers.setReadOnly(true);
    m_reviewers.row()->setHidden(true);
}

void ChuqingShenqingViewController::loadShifts()
{
    showLoadingToast(this);
    fetchChuqingShifts(
        platform::bound(this, [this](const std::vector<ChuqingbanbieData>& shifts) {
            // Replaced on each load; only each shift's d goes into the picker's second column,
            // with a missing d as an empty entry.
            m_banbievalues.clear();
            for (const ChuqingbanbieData& shift : shifts)
                m_banbievalues.append(formtext::orEmpty(shift.d));
            // The supervisor follows the shifts in either mode: a listed form without a number
            // is loaded as a new one.
            loadSupervisor();
        }),
        platform::bound(this, [this](qint64, const QString& message) {
            hideLoadingToast(this);
            presentNotice(message);
        }));
}

void ChuqingShenqingViewController::presentNotice(const QString& message)
{
    auto* alert = new ui::AlertController(QStringLiteral("提示"), message);
    alert->addAction(QStringLiteral("确定"));
    // If the alert is not presented and has no parent to own it, it is deleted later.
    if (!present(alert) && !alert->parent())
        alert->deleteLater();
}

void ChuqingShenqingViewController::formNamesArrived(const CompanyFormNameModel&)
{
    m_companyNameRow->title = companyname();
    // Redrawn at once, since the section may already be on screen when the names arrive.
    m_companyNameRow->update();
}

void ChuqingShenqingViewController::supervisorArrived(bool applicantIsSupervisor)
{
    // A supervisor files without reviewers: the row is hidden, with whatever was picked meanwhile.
    if (!applicantIsSupervisor || formType() != FormType::create)
        return;
    m_reviewers.applicantIsSupervisor();
}

void ChuqingShenqingViewController::setShown(LabelRow& row, const QString& value)
{
    // Sets the value and redraws, so the row's stored subtitle and the screen stay in step.
    row.subTitle = value;
    row.update();
}

void ChuqingShenqingViewController::pickDate()
{
    if (formType() != FormType::create)
        return;
    const QDate today = formdate::today();
    // Allows dates from today to the last day of next year; any day in year Y allows up to 31
    // December of Y+1.
    showDatePicker(subtitleHolder(m_dateRow), today, QDate(today.year() + 1, 12, 31));
}

void ChuqingShenqingViewController::showShiftPicker()
{
    if (formType() != FormType::create)
        return;
    auto* sheet = new ui::StringPickerSheet(QStringLiteral("选择时段班别"));
    // The first column holds the span texts and the second the shifts from the last loadShifts.
    // The second column is empty if that load failed or has not arrived.
    sheet->setColumns({kSpans, m_banbievalues});
    // A first opening starts on nothing in particular; later ones on the last good pick.
    if (shiftText().isEmpty())
        sheet->setSelectedValues({QString(), QString()});
    else
        sheet->setSelectedValues({m_selrangs, m_d});
    sheet->onResult = platform::bound(this, [this](const ui::StringPickerSheet::Selection& selection) {
        // Both columns need a value; an incomplete selection changes nothing and sends no request.
        if (selection.size() < 2 || !selection[0] || !selection[1] || !selection[0]->value || !selection[1]->value)
            return;
        shiftPicked(*selection[0]->value, *selection[1]->value);
    });
    m_shiftPicker = sheet;
    // The same ownership rule as the notice alert.
    if (!sheet->show(this) && !sheet->parent())
        sheet->deleteLater();
}

void ChuqingShenqingViewController::shiftPicked(const QString& span, const QString& shift)
{
    showLoadingToast(this);
    // Each pick takes a new stamp, and replies to an older pick are dropped. This way a slow
    // earlier reply cannot overwrite a later pick or hide the later pick's toast.
    const auto stamp = m_hoursStamp.next();
    fetchChuqingHours(
        spanCode(span), shift,
        platform::bound(this, [this, stamp, span](const ChuqingtimeData& r) {
            if (!m_hoursStamp.isCurrent(stamp))
                return;
            hideLoadingToast(this);
            // No start time means no hours: the form keeps its last good values.
            if (formtext::orEmpty(r.starttime).isEmpty())
                return presentClosingAlert(kNoHoursMessage);
            using formtext::orEmpty;
            // These six fields change together only here, so the shown rows and the values sent
            // always come from one reply.
            m_selrangs = span;
            m_d = orEmpty(r.d);
            m_dc = orEmpty(r.dc);
            m_startTime = orEmpty(r.starttime);
            m_endTime = orEmpty(r.endtime);
            // The request's selrang is the reply's hourrang, not the span code that was sent.
            m_selrang = orEmpty(r.hourrang);
            setShown(*m_shiftRow, m_selrangs + QStringLiteral("  ") + m_d + QStringLiteral(" (") + m_dc + u')');
            setShown(*m_timeRow, m_startTime + QStringLiteral(" - ") + m_endTime);
            setShown(*m_hoursRow, orEmpty(r.hours));
        }),
        platform::bound(this, [this, stamp](qint64, const QString& message) {
            if (!m_hoursStamp.isCurrent(stamp))
                return;
            hideLoadingToast(this);
            presentNotice(message);
        }));
}

void ChuqingShenqingViewController::saveAndSend()
{
    // Also blocks a second tap while a send is under way.
    if (formType() != FormType::create || isSending())
        return;
    // Checked in order, and only the first failure is toasted. Time and hours are filled only by a
    // shift reply, so their messages ask for a new shift pick.
    const std::pair<bool, QString> checks[] = {
        {reasonText().isEmpty(), QStringLiteral("出勤事由不可为空")},
        {dateText().isEmpty(), QStringLiteral("出勤日期不可为空")},
        {shiftText().isEmpty(), QStringLiteral("时段班别不可为空")},
        {timeText().isEmpty(), QStringLiteral("起讫时间为空，请重新挑选时段班别")},
        {hoursText().isEmpty(), QStringLiteral("出勤时数为空，请重新挑选时段班别")},
    };
    for (const auto& [failed, message] : checks)
        if (failed)
            return showToast(this, message);
    // The reviewer check runs only after every field check has passed.
    if (const auto problem = m_reviewers.problem(zhuguan(), sessionUsername()))
        return showToast(this, *problem);
    confirmSaveAndSend([this] {
        // sendWithLimitConfirmation chooses the flag; submitForm only builds and posts the request
        // with it.
        sendWithLimitConfirmation(kLimitTitle, [this](const QString& flag, auto success, Failure failure) {
            submitForm(flag, std::move(success), std::move(failure));
        });
    });
}

void ChuqingShenqingViewController::submitForm(const QString& flag, std::function<void(const FormCreateReply&)> success,
                                               Failure failure)
{
    // The values as the form shows them now, also for the second sending over the limit.
    ChuqingCreateValues values;
    values.overTimeDate = dateText();
    values.reason = reasonText();
    // D, DC, the times and selrang come from the last good hours reply, not from the rows.
    values.selrang = m_selrang;
    values.D = m_d;
    values.DC = m_dc;
    values.startTime = m_startTime;
    values.endTime = m_endTime;
    values.hours = hoursText();
    values.deptflow = reviewersText();
    values.flag = flag;
    // A unit-supervisor applicant is sent to the supervisor create path.
    const QString path = isUnitSupervisorApplicant() ? kChuqingCreateSupervisorPath : kChuqingCreatePath;
    createChuqing(values, path, std::move(success), std::move(failure));
}

} // namespace app
