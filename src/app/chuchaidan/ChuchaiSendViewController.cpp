/*
 * Runs the business-trip form. In create mode it takes a reason, a place, start and end moments, a
 * day count the server works out, an agent and reviewers, then checks them and sends the create
 * request. In detail mode it shows a listed record read-only. viewDidLoad builds every row first,
 * then either wires the pickers and footers or fills the rows from the record. A picked moment is
 * kept twice: as separate date and time texts, which the requests send, and as a row subtitle,
 * which the checks read.
 */
#include "app/chuchaidan/ChuchaiSendViewController.h"

#include "app/core/Colors.h"
#include "app/core/FormDate.h"
#include "app/core/Toasts.h"
#include "app/formlist/FormRows.h"
#include "app/formlist/FormText.h"
#include "app/formmakers/DetailTextRows.h"
#include "app/formmakers/FormMaker.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/PickFieldRow.h"
#include "app/formmakers/SectionMaker.h"
#include "app/formmakers/TextViewRow.h"
#include "app/formmakers/headerfooters/ButtonFooter.h"
#include "app/qingjiadan/QingjiaData.h"
#include "platform/ui/Button.h"

namespace app {

ChuchaiSendViewController::ChuchaiSendViewController(QObject* parent)
    : FormBaseViewController(QStringLiteral("jiabanshenqing"), ui::TableView::Style::Plain, parent)
{
    // The agent-filing request is the leave forms' own, and its reply is read as a leave record
    // whichever form tells the pick.
    m_agent.decodeReplyAs<QingjiaData>();
}

ChuchaiSendViewController::~ChuchaiSendViewController() = default;

// ---- values read from the rows ----

QString ChuchaiSendViewController::reasonText() const { return m_reasonRow->text.value_or(QString()); }
// These read what the rows show, not the kept date and time fields; an unset value reads as empty,
// which the checks take as missing.
QString ChuchaiSendViewController::placeText() const { return m_placeRow->text.value_or(QString()); }
QString ChuchaiSendViewController::startText() const { return m_startRow->subTitle.value_or(QString()); }
QString ChuchaiSendViewController::endText() const { return m_endRow->subTitle.value_or(QString()); }
QString ChuchaiSendViewController::daysText() const { return m_daysRow->subTitle.value_or(QString()); }

// Today is the earliest start. The latest is what formdate::maximumDate gives for two months on,
// passed unclamped as month + 2 (e.g. 13 in November).
std::pair<QDate, QDate> ChuchaiSendViewController::startBounds(const QDate& today)
{
    return {today, formdate::maximumDate(today.year(), today.month() + 2, today)};
}

std::pair<QDate, QDate> ChuchaiSendViewController::endBounds(const QString& startdate, const QDate& today)
{
    // An unreadable or empty start falls back to the start's bounds, so the end can still be
    // picked first.
    const std::optional<QDate> start = formdate::parseDate(startdate);
    if (!start)
        return startBounds(today);
    // The start's own year, so that a start in a later year still leaves room for an end.
    return {*start, formdate::maximumDate(start->year(), start->month() + 2, *start)};
}

// ---- set-up ----

void ChuchaiSendViewController::viewDidLoad()
{
    FormBaseViewController::viewDidLoad();
    // Numbered means a listed record with a form number; this decides the title here and whether
    // the supervisor loads below.
    const bool numbered = chuchaidetailmodel && chuchaidetailmodel->frmno;
    setTitle(numbered ? *chuchaidetailmodel->frmno : QStringLiteral("填写出差单"));
    // Rows are built for both modes before either mode sets them up; loadFormNames fills the
    // company heading through formNamesArrived.
    buildRows();
    loadFormNames();
    if (formType() == FormType::create)
        setupCreate();
    else
        fillDetail();
    // A listed form without a number is treated as a new one by the supervisor load.
    if (!numbered)
        loadSupervisor();
    formMaker()->reload();
}

void ChuchaiSendViewController::buildRows()
{
    const auto picks = [this] { return formType() == FormType::create; };
    m_companyNameRow = formrows::heading(22);
    m_formNameRow = formrows::heading(20, QStringLiteral("出差单"));
    m_statelabelRow = formrows::value(QStringLiteral("处理进度"));
    m_statelabelRow->subTitle = QStringLiteral("填单");

    m_reasonRow = std::make_shared<TextViewRow>();
    m_reasonRow->title = QStringLiteral("出差事由");
    // Black even when disabled, so detail mode, which disables these rows, still shows their text
    // in black.
    m_reasonRow->textDisabledColor = colors::black;
    m_placeRow = std::make_shared<TextViewRow>();
    m_placeRow->title = QStringLiteral("出差地点");
    m_placeRow->textDisabledColor = colors::black;

    m_startRow = formrows::value(QStringLiteral("开始日期"), picks);
    m_endRow = formrows::value(QStringLiteral("结束日期"), picks);
    m_daysRow = formrows::value(QStringLiteral("出差天数"));
    // The day row is the only row this ComputedRows holds; the count request and inputsChanged go
    // through it.
    m_days = std::make_unique<ComputedRows>(this, std::vector<std::shared_ptr<LabelRow>>{m_daysRow});
    m_agent.row()->title = QStringLiteral("代  理  人");
    m_reviewers.row()->title = QStringLiteral("设定主管");
    // An untitled, empty row after the reviewers; detail mode hides it along with them.
    m_jiangeRow = formrows::value(QString());

    // The row order here is the screen order. The send section starts empty and gets its footer
    // only in create mode.
    m_section = std::make_shared<SectionMaker>(
        SectionMaker{m_companyNameRow, m_formNameRow, m_statelabelRow, m_reasonRow, m_placeRow, m_startRow, m_endRow,
                     m_daysRow, m_agent.row(), m_reviewers.row(), m_jiangeRow});
    m_sendSection = std::make_shared<SectionMaker>();
    formMaker()->append(m_section);
    formMaker()->append(m_sendSection);
}

void ChuchaiSendViewController::setupCreate()
{
    // The reason and place text areas exist only in create mode; detail mode writes their rows'
    // text directly.
    m_reason = makeFormTextArea<TextViewCell>(m_reasonRow, kReasonLimit, QStringLiteral("请输入出差事由"), this);
    m_place = makeFormTextArea<TextViewCell>(m_placeRow, kPlaceLimit, QStringLiteral("请输入出差地点"), this);
    m_placeRow->setRowHeight(65);
    m_startRow->onSelected = [this](RowMaker&) { pickStartDate(); };
    m_endRow->onSelected = [this](RowMaker&) { pickEndDate(); };

    m_daysFooter = formrows::actionFooter(QStringLiteral("计算天数"), [this] { calculateDays(); });
    m_section->setFooterViewMaker(m_daysFooter);
    addBusyButton(m_daysFooter->view()->button());
    // The send footer calls saveAndSend, which checks every field before asking for confirmation.
    addSendFooter(*m_sendSection, [this] { saveAndSend(); });
    setLockedButtonColor(colors::disabledFill);
}

void ChuchaiSendViewController::fillDetail()
{
    // Without a record, every row shows empty text.
    const ChuchaiData record = chuchaidetailmodel.value_or(ChuchaiData{});
    using formtext::orEmpty;
    m_statelabelRow->subTitle = orEmpty(record.frmstate);
    m_reasonRow->text = orEmpty(record.reason);
    m_placeRow->text = orEmpty(record.address);
    // Date and time are joined by one space, so a record missing both shows a lone space.
    m_startRow->subTitle = orEmpty(record.startdate) + u' ' + orEmpty(record.starttime);
    m_endRow->subTitle = orEmpty(record.enddate) + u' ' + orEmpty(record.endtime);
    m_daysRow->subTitle = orEmpty(record.days);
    m_agent.row()->text = orEmpty(record.agentman);

    // Both rows show their whole text and are then disabled, so they can be read but not edited.
    for (TextViewRow* row : {m_reasonRow.get(), m_placeRow.get()}) {
        showWholeText(*row);
        row->titleDisabledColor = std::nullopt;
        row->setEnabled(false);
    }
    m_agent.setReadOnly(true);
    // Shown, never changed: neither the pick nor the clear button.
    m_agent.row()->cellSetup([](TextFieldButtonCell& cell) {
        cell.rightButton()->hide();
        cell.leftButton()->hide();
    });
    // A listed form is not sent again: the reviewer and spacer rows keep their bands, blank.
    m_reviewers.setReadOnly(true);
    m_reviewers.row()->setHidden(true);
    m_jiangeRow->setHidden(true);
}

void ChuchaiSendViewController::formNamesArrived(const CompanyFormNameModel&)
{
    // Only the company heading is filled from the reply; the form name row keeps its fixed text.
    m_companyNameRow->title = companyname();
    m_companyNameRow->update();
}

void ChuchaiSendViewController::supervisorArrived(bool applicantIsSupervisor)
{
    // A supervisor files without reviewers: the row is hidden, and whatever was picked goes.
    if (!applicantIsSupervisor || formType() != FormType::create)
        return;
    // Non-supervisors and detail forms leave the reviewer row as it is.
    m_reviewers.applicantIsSupervisor();
}

// ---- start and end ----

void ChuchaiSendViewController::pickStartDate()
{
    pickMoment(End::start, startBounds(formdate::today()));
}

void ChuchaiSendViewController::pickEndDate()
{
    // The end's bounds come from the kept start date, not the start row's text.
    pickMoment(End::end, endBounds(m_startdate, formdate::today()));
}

void ChuchaiSendViewController::pickMoment(End end, std::pair<QDate, QDate> bounds)
{
    // Ignored outside create mode and while a send is in progress.
    if (formType() != FormType::create || isSending())
        return;
    endFormEditing();
    // The picker is seeded with that end's kept date.
    m_pick.begin(
        this, bounds.first, bounds.second, end == End::start ? m_startdate : m_enddate,
        [this, end](const DateTimePick::Moment& moment) { setMoment(end, moment.date, moment.time); },
        // Cancelling the time leaves that end unpicked.
        [this, end](const QString&) { setMoment(end, QString(), QString()); });
}

void ChuchaiSendViewController::setMoment(End end, const QString& date, const QString& time)
{
    // Date, time and the row's subtitle change together. An empty date blanks the subtitle;
    // otherwise it is the date, a space and the time, the text the order check parses. Every
    // change, even one that clears an end, is reported to the day row.
    const bool start = end == End::start;
    (start ? m_startdate : m_enddate) = date;
    (start ? m_startTime : m_endTime) = time;
    LabelRow& row = start ? *m_startRow : *m_endRow;
    row.subTitle = date.isEmpty() ? QString() : date + u' ' + time;
    row.update();
    m_days->inputsChanged();
}

// ---- days, checks and sending ----

std::optional<QString> ChuchaiSendViewController::orderProblem() const
{
    // A text that does not read cannot be in order either.
    const std::optional<int> order = formdate::compareDateTimes(startText(), endText());
    // Equal moments are refused too: only a negative result, a start strictly before the end,
    // passes.
    if (!order || *order >= 0)
        return QStringLiteral("开始时间大于结束时间，请重新挑选起讫时间");
    return std::nullopt;
}

void ChuchaiSendViewController::calculateDays()
{
    // Outside create mode, or during a send, the tap does nothing.
    if (formType() != FormType::create || isSending())
        return;
    std::optional<QString> problem;
    // An empty start is reported before an empty end, and the order only when both are set.
    if (startText().isEmpty())
        problem = QStringLiteral("开始日期时间不可为空");
    else if (endText().isEmpty())
        problem = QStringLiteral("结束日期时间不可为空");
    else
        problem = orderProblem();
    if (problem)
        return showToast(this, *problem);
    // The request sends the kept date and time fields; the checks above read the row subtitles
    // built from the same values.
    ChuchaiDaysValues values = ChuchaiDaysValues::fromSession();
    values.FDate = m_startdate;
    values.TDate = m_enddate;
    values.FTime = m_startTime;
    values.TTime = m_endTime;
    // The mapper gives one text for the single day row: the reply's days, empty when the server
    // sends none.
    m_days->request<JisuandaysData>(
        [values](auto success, Failure failure) { calculateChuchaiDays(values, success, std::move(failure)); },
        [](const JisuandaysData& reply) { return QStringList{formtext::orEmpty(reply.days)}; });
}

void ChuchaiSendViewController::saveAndSend()
{
    if (formType() != FormType::create || isSending())
        return;
    std::optional<QString> problem;
    // The checks run in screen order and stop at the first problem: reason, place, start, end,
    // days, start before end, then the agent.
    if (reasonText().isEmpty())
        problem = QStringLiteral("出差事由不可为空");
    else if (placeText().isEmpty())
        problem = QStringLiteral("出差地点不可为空");
    else if (startText().isEmpty())
        problem = QStringLiteral("开始日期时间不可为空");
    else if (endText().isEmpty())
        problem = QStringLiteral("结束日期时间不可为空");
    else if (daysText().isEmpty())
        problem = QStringLiteral("出差天数为空，请点击计算天数");
    else if (!(problem = orderProblem()) && agentText().isEmpty())
        problem = QStringLiteral("职务代理人不可为空");
    if (!problem)
        problem = m_reviewers.problem(zhuguan(), sessionUsername());
    if (problem)
        return showToast(this, *problem);
    // Nothing is sent until the confirmation is accepted.
    confirmSaveAndSend([this] { submitForm(); });
}

void ChuchaiSendViewController::submitForm()
{
    // The session fills in the applicant's values; the rest come from the kept moments and from
    // what the rows show.
    ChuchaiCreateValues values = ChuchaiCreateValues::fromSession();
    values.agentName = agentText();
    values.AgentManCompany = agentmancompany();
    values.startdate = m_startdate;
    values.enddate = m_enddate;
    values.startTime = m_startTime;
    values.endTime = m_endTime;
    values.days = daysText();
    values.place = placeText();
    values.deptflow = reviewersText();
    values.summary = reasonText();
    // An applicant who is a unit supervisor goes to the supervisor create path.
    const QString path = isUnitSupervisorApplicant() ? kChuchaiSupervisorCreatePath : kChuchaiCreatePath;
    beginCreate();
    createChuchai(values, path, createSuccess(), createFailure());
}

} // namespace app
