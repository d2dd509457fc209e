/*
 * Runs the overtime form screen, both to fill in a new application or daily report and to show a
 * listed one. viewDidLoad builds one section of rows, then either wires the create-mode pickers
 * and send footer or fills the rows read-only from jiabandetailmodel. The picked start and end
 * times live in m_startTime and m_endTime, and the span and minute rows are derived from them.
 * Sending checks the required values, then the time rules, then the reviewers, asks for
 * confirmation, and builds a new request at each sending with that sending's flag.
 */
#include "app/jiabandan/JiabanSendViewController.h"

#include "app/core/Colors.h"
#include "app/core/FormDate.h"
#include "app/core/Toasts.h"
#include "app/formlist/FormRows.h"
#include "app/formlist/FormText.h"
#include "app/formmakers/ChoiceRows.h"
#include "app/formmakers/DetailTextRows.h"
#include "app/formmakers/FormMaker.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/PickFieldRow.h"
#include "app/formmakers/SectionMaker.h"
#include "app/formmakers/TextViewRow.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/Log.h"
#include "platform/ui/HourMinuteSheet.h"

namespace app {

namespace {

// Separates start and end in a picked span; a listed form's span joins with " - " instead.
const QString kSpanSeparator = QStringLiteral("  -  ");
const QString kLianban = QStringLiteral(" 连班");

// Minutes of the day of an "HH:mm" text.
std::optional<int> minuteOfDay(const QString& time)
{
    // SkipEmptyParts drops empty pieces, so "17:" gives one part and no result, while "17:30:00"
    // reads only the first two parts: 1050.
    const QStringList parts = time.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return std::nullopt;
    bool hoursOk = false, minutesOk = false;
    const int hours = parts[0].toInt(&hoursOk);
    const int minutes = parts[1].toInt(&minutesOk);
    if (!hoursOk || !minutesOk)
        return std::nullopt;
    return hours * 60 + minutes;
}

} // namespace

JiabanSendViewController::JiabanSendViewController(QObject* parent)
    : FormBaseViewController(QStringLiteral("jiabanshenqing"), ui::TableView::Style::Plain, parent)
{
}

JiabanSendViewController::~JiabanSendViewController() = default;

// ---- values read from the rows ----

QString JiabanSendViewController::reasonText() const { return m_reasonRow->text.value_or(QString()); }
// These read what the rows display, so a request carries exactly what the user sees.
QString JiabanSendViewController::dateText() const { return m_selectdateRow->subTitle.value_or(QString()); }
QString JiabanSendViewController::spanText() const { return m_selecthmRow->subTitle.value_or(QString()); }
QString JiabanSendViewController::minutesText() const { return m_chuqinghourRow->subTitle.value_or(QString()); }
bool JiabanSendViewController::lianbanChecked() const
{
    // Checked only when the first selected flag is "1"; no selected flag means unchecked.
    const QStringList flags = m_checkGroupRow->cell()->checkGroupView()->selectedFlags();
    return !flags.isEmpty() && flags.first() == QLatin1String("1");
}

std::optional<int> JiabanSendViewController::overtimeMinutes(const QString& start, const QString& end)
{
    const auto from = minuteOfDay(start);
    const auto to = minuteOfDay(end);
    if (!from || !to)
        return std::nullopt;
    // 17:00 to 20:30 gives 1230 - 1020 = 210. An end before the start counts as the next day:
    // 22:00 to 01:00 gives 60 - 1320 + 1440 = 180. Equal times give 0.
    const int minutes = *to - *from;
    return minutes < 0 ? minutes + 1440 : minutes;
}

// ---- set-up ----

void JiabanSendViewController::viewDidLoad()
{
    FormBaseViewController::viewDidLoad();
    // A record with a form number is a listed form: its number is the title, and the supervisor is
    // not loaded for it.
    const bool numbered = jiabandetailmodel && jiabandetailmodel->frmno;
    if (numbered)
        setTitle(*jiabandetailmodel->frmno);
    else
        setTitle(isApplication() ? QStringLiteral("填写加班单") : QStringLiteral("填写加班日报表"));
    // The rows must exist before setupCreate or fillDetail writes into them; the reload comes
    // last, so the table shows the final values.
    buildRows();
    loadFormNames();
    if (formType() == FormType::create)
        setupCreate();
    else
        fillDetail();
    if (!numbered)
        loadSupervisor();
    formMaker()->reload();
}

void JiabanSendViewController::buildRows()
{
    m_companyNameRow = formrows::heading(22);
    m_formNameRow = formrows::heading(20);
    m_statelabelRow = formrows::value(QStringLiteral("处理进度"));
    // A new form shows "填单"; fillDetail replaces it with the record's state.
    m_statelabelRow->subTitle = QStringLiteral("填单");

    m_reasonRow = std::make_shared<TextViewRow>();
    m_reasonRow->title = QStringLiteral("加班事由");
    m_reasonRow->textDisabledColor = colors::black;

    // The date and the span are picked in a new form; a listed form shows them plainly.
    const auto picks = [this] { return formType() == FormType::create; };
    m_selectdateRow = formrows::value(QStringLiteral("加班日期"), picks);
    m_selecthmRow = formrows::value(QStringLiteral("起讫时间"), picks);
    m_selecthmRow->subTitle = m_startTime + kSpanSeparator + m_endTime;
    m_chuqinghourRow = formrows::value(QStringLiteral("加班分钟"));
    // 210 is the length of the pickers' default span, 17:00 to 20:30, and stays until a span is
    // picked.
    m_chuqinghourRow->subTitle = QStringLiteral("210");
    // These rows keep black text when disabled, so a read-only form does not grey its values.
    for (LabelRow* row : {m_statelabelRow.get(), m_selectdateRow.get(), m_selecthmRow.get(), m_chuqinghourRow.get()})
        row->subTitleDisabledColor = colors::black;

    m_checkGroupRow = std::make_shared<CheckButtonRow>();
    m_checkGroupRow->title = QStringLiteral("连        班");
    m_checkGroupRow->cellSetup([](CheckButtonCell& cell) { cell.setSeparatorInset(QMarginsF(0, 0, 0, 0)); });

    m_reviewers.row()->title = QStringLiteral("设定主管");
    m_reviewers.row()->setRowHeight(40);
    m_reviewers.row()->setOnRightButtonClick([this] { openFrequentReviewerPicker(); });
    m_reviewers.row()->setOnLeftButtonClick([this] { clearReviewers(); });
    // An empty row that closes the section; fillDetail hides it.
    m_lastRow = formrows::value(QString());

    // The rows appear in this order, headings first and the reviewers and empty last row at the
    // end.
    m_section = std::make_shared<SectionMaker>(
        SectionMaker{m_companyNameRow, m_formNameRow, m_statelabelRow, m_reasonRow, m_selectdateRow, m_selecthmRow,
                     m_chuqinghourRow, m_checkGroupRow, m_reviewers.row(), m_lastRow});
    formMaker()->append(m_section);
}

void JiabanSendViewController::setupCreate()
{
    m_formNameRow->title = isApplication() ? QStringLiteral("加班申请单") : QStringLiteral("加班日报表");
    // Cleared before the text area is attached, so a new form starts with no reason.
    m_reasonRow->text = QString();
    m_reason = makeFormTextArea<TextViewCell>(m_reasonRow, kReasonLimit, QStringLiteral("请输入加班事由"), this);
    // The console notes each cut.
    m_reason->setOnLimit([](int limit) { platform::log::info(QStringLiteral("字数限制%1").arg(limit)); });
    setUpCheckGroup(*m_checkGroupRow, {kLianban}, {}, true);
    if (isApplication())
        m_selectdateRow->subTitle = formdate::formatDate(formdate::today());
    m_selectdateRow->onSelected = [this](RowMaker&) { showDatePicker(); };
    m_selecthmRow->onSelected = [this](RowMaker&) { selectSpan(); };
    addSendFooter(*m_section, [this] { saveAndSend(); });
}

void JiabanSendViewController::fillDetail()
{
    // A missing record shows as one with every field empty.
    const JiabanData record = jiabandetailmodel.value_or(JiabanData{});
    using formtext::orEmpty;
    m_formNameRow->title = record.isApplication() ? QStringLiteral("加班申请单") : QStringLiteral("加班日报表");
    m_statelabelRow->subTitle = orEmpty(record.frmstate);
    m_reasonRow->text = orEmpty(record.reason);
    m_selectdateRow->subTitle = orEmpty(record.overtimedate);
    // The start and end show as received, comma-joined pieces and all.
    m_selecthmRow->subTitle = orEmpty(record.starttime) + QStringLiteral(" - ") + orEmpty(record.endtime);
    m_chuqinghourRow->subTitle = orEmpty(record.totaltime);

    // The reason row grows with its text.
    showWholeText(*m_reasonRow);
    showReadOnly(*m_reasonRow);
    for (LabelRow* row : {m_selectdateRow.get(), m_selecthmRow.get()}) {
        row->titleDisabledColor = std::nullopt;
        row->setEnabled(false);
    }
    platform::log::info(QStringLiteral("allwork = ") + orEmpty(record.allwork));
    // The 连班 row appears only when allwork is "1", and then cannot be changed; any other value
    // hides the row.
    if (record.allwork == QLatin1String("1")) {
        setUpCheckGroup(*m_checkGroupRow, {kLianban}, {}, false);
        m_checkGroupRow->titleDisabledColor = std::nullopt;
        m_checkGroupRow->setEnabled(false);
    } else {
        m_checkGroupRow->setHidden(true);
    }
    // A listed form is not sent again: the reviewer and the last row keep their bands, blank.
    m_reviewers.setReadOnly(true);
    m_reviewers.row()->setHidden(true);
    m_lastRow->setHidden(true);
}

void JiabanSendViewController::formNamesArrived(const CompanyFormNameModel&)
{
    m_companyNameRow->title = companyname();
    m_companyNameRow->update();
}

void JiabanSendViewController::supervisorArrived(bool applicantIsSupervisor)
{
    // A supervisor files without reviewers: the row is hidden, and whatever was picked goes.
    if (!applicantIsSupervisor || formType() != FormType::create)
        return;
    m_reviewers.applicantIsSupervisor();
}

void JiabanSendViewController::setRowValue(LabelRow& row, const QString& value)
{
    // The redraw is needed because these values arrive after the table is shown.
    row.subTitle = value;
    row.update();
}

// ---- reviewers and 连班 ----

void JiabanSendViewController::openFrequentReviewerPicker()
{
    platform::log::info(QStringLiteral("点击了右侧按钮"));
    m_reviewers.pick();
}

void JiabanSendViewController::clearReviewers()
{
    platform::log::info(QStringLiteral("点击了左侧按钮"));
    m_reviewers.clear();
}

void JiabanSendViewController::toggleLianban()
{
    CheckGroupView* group = m_checkGroupRow->cell()->checkGroupView();
    // Does nothing on a listed form or when the group has no button.
    if (formType() == FormType::create && !group->butAry.empty())
        group->toggleButton(group->butAry.front());
}

// ---- date and time span ----

void JiabanSendViewController::showDatePicker()
{
    // Pickers open only on a new form and not while it is sending.
    if (formType() != FormType::create || isSending())
        return;
    endFormEditing();
    const QDate today = formdate::today();
    QDate minimum, maximum;
    // An application may be dated from today up to the bound maximumDate gives for the next month;
    // a daily report may be dated only yesterday or today.
    if (isApplication()) {
        minimum = today;
        maximum = formdate::maximumDate(today.year(), today.month() + 1, today);
    } else {
        minimum = today.addDays(-1);
        maximum = today;
    }
    auto* sheet = new ui::DatePickerSheet;
    sheet->setBounds(minimum, maximum);
    sheet->setSelectedText(dateText());
    // The picked date is written in the form's date format and the row redrawn; the second
    // argument is ignored.
    sheet->onResult = platform::bound(this, [this](QDate date, QString) {
        setRowValue(*m_selectdateRow, formdate::formatDate(date));
    });
    m_datePicker = sheet;
    sheet->show(this);
}

void JiabanSendViewController::selectSpan()
{
    platform::log::info(QStringLiteral("点击了文本的Cell"));
    showStartTimePicker();
}

void JiabanSendViewController::showStartTimePicker()
{
    if (formType() != FormType::create || isSending())
        return;
    endFormEditing();
    auto* sheet = ui::makeHourMinuteSheet(QStringLiteral("请挑选加班开始时间"),
                                          m_startTime.isEmpty() ? QStringLiteral("17:00") : m_startTime);
    sheet->onResult = platform::bound(this, [this](const ui::StringPickerSheet::Selection& selection) {
        const QString time = ui::hourMinuteText(selection);
        // An empty selection keeps the old start and does not go on to the end picker.
        if (!time.isEmpty())
            startPicked(time);
    });
    m_timePicker = sheet;
    sheet->show(this);
}

void JiabanSendViewController::startPicked(const QString& time)
{
    // The start is stored before the end is asked, so cancelling the end picker still keeps the
    // new start.
    m_startTime = time;
    showEndTimePicker();
}

void JiabanSendViewController::showEndTimePicker()
{
    auto* sheet = ui::makeHourMinuteSheet(QStringLiteral("请挑选加班结束时间"),
                                          m_endTime.isEmpty() ? QStringLiteral("20:30") : m_endTime);
    sheet->onResult = platform::bound(this, [this](const ui::StringPickerSheet::Selection& selection) {
        const QString time = ui::hourMinuteText(selection);
        endPicked(time.isEmpty() ? std::nullopt : std::optional<QString>(time));
    });
    // A start picked before stays in force: the span and the minutes follow it.
    sheet->onCancel = platform::bound(this, [this] { endPicked(std::nullopt); });
    m_timePicker = sheet;
    sheet->show(this);
}

void JiabanSendViewController::endPicked(const std::optional<QString>& time)
{
    // With no end given, the span is rebuilt only if it already shows a value, so cancelling
    // before any span was set leaves both rows as they were.
    if (time)
        m_endTime = *time;
    else if (spanText().isEmpty())
        return;
    setRowValue(*m_selecthmRow, m_startTime + kSpanSeparator + m_endTime);
    // The minutes change only when both times read; otherwise the old minutes stay.
    if (const auto minutes = overtimeMinutes(m_startTime, m_endTime))
        setRowValue(*m_chuqinghourRow, QString::number(*minutes));
}

// ---- checks and sending ----

std::optional<QString> JiabanSendViewController::timeProblem() const
{
    const QDateTime now = formdate::now();
    const int nowMinute = now.time().hour() * 60 + now.time().minute();
    // Compares the shown date text with today's in the same format, so the rules below compare
    // minutes of the day only.
    const bool today = dateText() == formdate::formatDate(now.date());
    const auto start = minuteOfDay(m_startTime);
    const auto end = minuteOfDay(m_endTime);
    // Both times must read as "HH:mm".
    if (!start || !end)
        return QStringLiteral("加班分钟为空，请重新挑选起讫时间");
    // An application dated today must start after the current minute; any other date passes.
    if (isApplication()) {
        if (today && nowMinute >= *start)
            return QStringLiteral("加班开始时间小于当前时间，请重新挑选起讫时间");
        return std::nullopt;
    }
    // A daily report for today must end after it starts and before now: at 20:00, 17:00 to 19:30
    // passes, while 17:00 to 20:30 fails on its end.
    if (today) {
        if (*start >= *end)
            return QStringLiteral("加班开始时间大于结束时间，请重新挑选起讫时间");
        if (*end >= nowMinute)
            return QStringLiteral("加班结束时间大于当前时间，请重新挑选起讫时间");
        return std::nullopt;
    }
    // For any other date, a span whose start is not before its end crosses midnight, so its end
    // falls today and must be before now: 22:00 to 01:00 fails at 00:30 and passes at 02:00. A
    // span that does not cross passes.
    if (*start >= *end && *end >= nowMinute)
        return QStringLiteral("跨天加班结束时间大于当前时间，请重新挑选起讫时间");
    return std::nullopt;
}

void JiabanSendViewController::saveAndSend()
{
    if (formType() != FormType::create || isSending())
        return;
    // The checks stop at the first problem, in the order of the rows on screen.
    std::optional<QString> problem;
    if (reasonText().isEmpty())
        problem = QStringLiteral("加班事由不可为空");
    else if (dateText().isEmpty())
        problem = QStringLiteral("加班日期不可为空");
    else if (spanText().isEmpty())
        problem = QStringLiteral("起讫时间不可为空");
    else if (minutesText().isEmpty())
        problem = QStringLiteral("加班分钟为空，请重新挑选起讫时间");
    else if (!(problem = timeProblem()))
        problem = m_reviewers.problem(zhuguan(), sessionUsername());
    if (problem)
        return showToast(this, *problem);
    // Nothing is sent until the user confirms.
    confirmSaveAndSend([this] { submitJiaban(); });
}

void JiabanSendViewController::submitJiaban()
{
    // "1" marks an application and "2" a daily report, as the server reads frm.
    const QString frm = isApplication() ? QStringLiteral("1") : QStringLiteral("2");
    // The builder runs once for each sending and gets that sending's flag, so a resend after the
    // limit confirmation posts the same form with the new flag.
    sendWithLimitConfirmation(kLimitTitle, [this, frm](const QString& flag, auto success, Failure failure) {
        // Each sending reads the form as it is then.
        JiabanCreateValues values = JiabanCreateValues::fromSession();
        values.overTimeDate = dateText();
        values.reason = reasonText();
        values.startTime = m_startTime;
        values.endTime = m_endTime;
        values.totalTime = minutesText();
        values.allWork = lianbanChecked() ? QStringLiteral("1") : QStringLiteral("0");
        // A supervisor who picked nobody files under their own name; the hidden row stays empty.
        values.deptflow = reviewersText().isEmpty() ? sessionUsername() : reviewersText();
        values.frm = frm;
        values.flag = flag;
        createJiaban(values, kJiabanCreatePath, std::move(success), std::move(failure));
    });
}

} // namespace app
