/*
 * Serves as the trip-extension form screen, either for filling in and sending a new form or for
 * showing a listed form read-only. buildRows creates every row once in the constructor.
 * viewDidLoad then lays the rows out and, depending on the form type, either fills them from
 * chuchaiyanqidetailmodel or wires up the pickers, the day-count footer and the send footer. When
 * picking a previous trip order or a start or end moment changes a shown value, the last day count
 * is dropped and must be requested again. Sending checks the shown values and the reviewers, asks
 * for confirmation, and then posts ChuchaiyanqiCreateValues to the ordinary or unit-supervisor
 * create path.
 */
#include "app/chucaiyanqidan/ChuchaiyanqiSendViewController.h"

#include "app/core/AppImages.h"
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
#include "app/formmakers/headerfooters/ButtonFooter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"

namespace app {

using formtext::orEmpty;

ChuchaiyanqiSendViewController::ChuchaiyanqiSendViewController(QObject* parent)
    : FormBaseViewController(QStringLiteral("jiabanshenqing"), ui::TableView::Style::Plain, parent)
{
    // The rows exist from construction on, so selectPreviousTripOrder and setDetailRecord can fill
    // them before the view loads.
    buildRows();
}

ChuchaiyanqiSendViewController::~ChuchaiyanqiSendViewController() = default;

// The previous order number is read back from the pick row's value rather than from a stored
// member.
QString ChuchaiyanqiSendViewController::previousNumber() const { return m_costcenterRow->value(); }
QString ChuchaiyanqiSendViewController::shown(const LabelRow& row) const { return formtext::shownValue(row); }
QString ChuchaiyanqiSendViewController::reasonText() const { return formtext::typedValue(*m_reasonRow); }

ui::Button* ChuchaiyanqiSendViewController::calculateButton() const
{
    // This stays null until viewDidLoad builds the footer, which happens only outside detail mode.
    return m_jisuandaysRow ? m_jisuandaysRow->view()->button() : nullptr;
}

void ChuchaiyanqiSendViewController::buildRows()
{
    // The lambda reads formType() each time it is called, not when it is built.
    const auto picks = [this] { return formType() == FormType::create; };
    m_companyNameRow = formrows::heading(22);
    m_formNameRow = formrows::heading(20, QStringLiteral("出差延期单"));
    m_stateRow = formrows::value(QStringLiteral("处理进度"));
    m_stateRow->subTitle = QStringLiteral("填单");
    m_costcenterRow = std::make_shared<PickFieldRow>();
    m_costcenterRow->title = QStringLiteral("前次单号");
    m_costcenterRow->setRowHeight(40);
    m_costcenterRow->setOnRightButtonClick([this] { openPreviousTripPicker(); });
    m_costcenterRow->cellSetup([this](TextFieldButtonCell& cell) {
        cell.leftButton()->hide();
        cell.rightButton()->setImage(appImage(QStringLiteral("jiantouright.png"), 20));
        // The arrow is shown only in create mode; openPreviousTripPicker checks the form type
        // again anyway.
        cell.rightButton()->setVisible(formType() == FormType::create);
        cell.setSeparatorInset(QMarginsF(0, 0, 0, 0));
    });
    m_ccrqRow = formrows::value(QStringLiteral("出差日期"));
    m_ccdaysRow = formrows::value(QStringLiteral("出差天数"));
    m_addressRow = formrows::value(QStringLiteral("出差地点"));
    m_reasonRow = std::make_shared<TextViewRow>();
    m_reasonRow->title = QStringLiteral("延期事由");
    m_startRow = formrows::value(QStringLiteral("开始日期"), picks);
    m_endRow = formrows::value(QStringLiteral("结束日期"), picks);
    m_daysRow = formrows::value(QStringLiteral("延期天数"));
    m_zdaysRow = formrows::value(QStringLiteral("总  天  数"));
    m_jiangeRow = formrows::value(QString());
    // ComputedRows groups the days and total rows: calculateDays fills them, and inputsChanged
    // clears them.
    m_counts = std::make_unique<ComputedRows>(this, std::vector<std::shared_ptr<LabelRow>>{m_daysRow, m_zdaysRow});
    m_reviewers.row()->title = QStringLiteral("设定主管");
    m_reviewers.row()->setRowHeight(40);
}

void ChuchaiyanqiSendViewController::viewDidLoad()
{
    FormBaseViewController::viewDidLoad();
    const bool withNumber = chuchaiyanqidetailmodel && chuchaiyanqidetailmodel->frmno;
    // A listed record with a form number titles the screen with that number; any other case gets
    // the "new form" title.
    setTitle(withNumber ? *chuchaiyanqidetailmodel->frmno : QStringLiteral("填写出差延期单"));
    navigationItem().setBackItemTitle(QStringLiteral("返回"));
    // A listed form without a number still asks for the supervisor, as a new form does.
    if (!withNumber)
        loadSupervisor();
    // Form names load in both modes, and formNamesArrived puts the company name into the heading
    // row.
    loadFormNames();

    // Both modes use the same row list. Detail mode hides the reviewer and spacer rows rather than
    // dropping them.
    auto first = std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{
        m_companyNameRow, m_formNameRow, m_stateRow, m_costcenterRow, m_ccrqRow, m_ccdaysRow, m_addressRow,
        m_reasonRow, m_startRow, m_endRow, m_daysRow, m_zdaysRow, m_reviewers.row(), m_jiangeRow});
    // In create mode this section holds only the send footer; in detail mode it stays empty.
    auto second = std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{});
    if (formType() == FormType::detail) {
        fillDetail();
    } else {
        // The editable text area exists only when creating; detail mode shows the reason as
        // disabled full text.
        m_reason = makeFormTextArea<TextViewCell>(m_reasonRow, kReasonLimit, QStringLiteral("请输入延期事由"), this);
        m_startRow->onSelected = [this](RowMaker&) { pickStartDate(); };
        m_endRow->onSelected = [this](RowMaker&) { pickEndDate(); };
        // calculateButton() returns this footer's button, so it returns null until this point.
        m_jisuandaysRow = formrows::actionFooter(QStringLiteral("计算天数"), [this] { calculateDays(); });
        addBusyButton(calculateButton());
        first->setFooterViewMaker(m_jisuandaysRow);
        addSendFooter(*second, [this] { validateForm(); });
    }
    formMaker()->append(std::vector<SectionMakerPtr>{first, second});
    formMaker()->reload();
}

void ChuchaiyanqiSendViewController::fillDetail()
{
    // The function expects chuchaiyanqidetailmodel to be set, because it is dereferenced without a
    // check.
    const ChuchaiyanqiData& r = *chuchaiyanqidetailmodel;
    m_stateRow->subTitle = orEmpty(r.frmstate);
    m_reasonRow->text = orEmpty(r.delaydesc);
    m_addressRow->subTitle = orEmpty(r.place);
    // The date and time are joined with a space, the same shape momentPicked writes, for example
    // "2026/12/14 08:30".
    m_startRow->subTitle = orEmpty(r.startdate) + u' ' + orEmpty(r.startTime);
    m_endRow->subTitle = orEmpty(r.enddate) + u' ' + orEmpty(r.endTime);
    m_daysRow->subTitle = orEmpty(r.days);
    m_costcenterRow->text = orEmpty(r.qcnumber);
    m_zdaysRow->subTitle = orEmpty(r.totaldays);
    m_ccdaysRow->subTitle = orEmpty(r.chucts);
    m_ccrqRow->subTitle = orEmpty(r.chucrq);
    showWholeText(*m_reasonRow);
    // Clearing the disabled colours keeps the disabled reason row in its normal colours.
    m_reasonRow->titleDisabledColor = std::nullopt;
    m_reasonRow->textDisabledColor = std::nullopt;
    m_reasonRow->setEnabled(false);
    // A listed form is not sent again: the reviewer and spacer rows keep their bands, blank.
    m_reviewers.setReadOnly(true);
    m_reviewers.row()->setHidden(true);
    m_jiangeRow->setHidden(true);
}

void ChuchaiyanqiSendViewController::formNamesArrived(const CompanyFormNameModel&)
{
    m_companyNameRow->title = companyname();
    m_companyNameRow->update();
}

void ChuchaiyanqiSendViewController::supervisorArrived(bool applicantIsSupervisor)
{
    // A supervisor files without reviewers: the row is hidden, with whatever was picked meanwhile.
    if (!applicantIsSupervisor || formType() != FormType::create)
        return;
    m_reviewers.applicantIsSupervisor();
}

void ChuchaiyanqiSendViewController::setShown(LabelRow& row, const QString& value)
{
    row.subTitle = value;
    row.update();
}

void ChuchaiyanqiSendViewController::inputsChanged()
{
    // The counts describe the inputs they were asked for.
    jisuandaysdata2.reset();
    m_counts->inputsChanged();
}

void ChuchaiyanqiSendViewController::openPreviousTripPicker()
{
    ui::NavigationController* navigation = navigationController();
    // The picker opens only while creating, and only when the screen sits in a navigation
    // controller to push onto.
    if (formType() != FormType::create || !navigation)
        return;
    auto* picker = new CostcenterccyqViewController;
    picker->setDelegate(this);
    picker->pageflag = QStringLiteral("2");
    navigation->push(picker, true);
}

void ChuchaiyanqiSendViewController::selectPreviousTripOrder(const QString& number, const QString& days,
                                                             const QString& place, const QString& dates)
{
    // Only the number and the days decide whether the count is dropped; a new place or new dates
    // with the same number and days keep it.
    const bool changed = number != previousNumber() || days != shown(*m_ccdaysRow);
    m_costcenterRow->setValue(number);
    setShown(*m_ccdaysRow, days);
    setShown(*m_addressRow, place);
    setShown(*m_ccrqRow, dates);
    if (changed)
        inputsChanged();
}

void ChuchaiyanqiSendViewController::pickStartDate()
{
    // Flag "01" marks the start row and "02" marks the end row; momentPicked accepts only these
    // two.
    flag = QStringLiteral("01");
    const QDate today = formdate::now().date();
    // The start can be picked from today onward, up to the bound maximumDate derives from two
    // months after today.
    pickDateTime(today, formdate::maximumDate(today.year(), today.month() + 2, today));
}

void ChuchaiyanqiSendViewController::pickEndDate()
{
    flag = QStringLiteral("02");
    // Without a start, the start's bounds; else two months on from the start, in the start's
    // own year (a November start reaches the end of January).
    const QDate today = formdate::now().date();
    // An empty or unreadable start falls back to today, which gives the same bounds as the start
    // row.
    const QDate earliest = formdate::parseDate(startdate).value_or(today);
    pickDateTime(earliest, formdate::maximumDate(earliest.year(), earliest.month() + 2, earliest));
}

void ChuchaiyanqiSendViewController::pickDateTime(const QDate& earliest, const QDate& latest)
{
    if (formType() != FormType::create)
        return;
    // The flag is copied, so the callbacks update the row that opened the sheet even if `flag`
    // changes before they run.
    const QString rowFlag = flag;
    // The sheet opens on the row's earlier pick.
    m_pick.begin(
        this, earliest, latest, rowFlag == QLatin1String("01") ? startdate : enddate,
        [this, rowFlag](const DateTimePick::Moment& moment) { momentPicked(rowFlag, moment.date, moment.time); },
        // Cancelling the hour:minute drops the whole pick of that row.
        [this, rowFlag](const QString&) { momentPicked(rowFlag, QString(), QString()); });
}

void ChuchaiyanqiSendViewController::momentPicked(const QString& rowFlag, const QString& date, const QString& time)
{
    const bool start = rowFlag == QLatin1String("01");
    if (!start && rowFlag != QLatin1String("02"))
        return;
    LabelRow& row = start ? *m_startRow : *m_endRow;
    // An empty date, as a cancelled pick sends, clears the row text together with the stored date
    // and time.
    const QString text = date.isEmpty() ? QString() : date + u' ' + time;
    // The new text is compared with the shown text, so picking the same moment again keeps the
    // count.
    const bool changed = text != shown(row);
    (start ? startdate : enddate) = date;
    (start ? startTime : endTime) = time;
    setShown(row, text);
    if (changed)
        inputsChanged();
}

std::optional<QString> ChuchaiyanqiSendViewController::orderProblem() const
{
    // A start or end that does not read fails the order check like a start not before the end.
    const auto order = formdate::compareDateTimes(shown(*m_startRow), shown(*m_endRow));
    // Equal moments also fail: a start and an end both at 2026/12/14 08:30 compare to 0.
    if (!order || *order >= 0)
        return QStringLiteral("开始时间大于结束时间，请重新挑选起讫时间");
    return std::nullopt;
}

void ChuchaiyanqiSendViewController::calculateDays()
{
    if (formType() != FormType::create)
        return;
    // The checks run in order, and only the first failure is toasted. The previous number is
    // checked through the days row that a pick fills.
    const std::pair<bool, QString> checks[] = {
        {shown(*m_ccdaysRow).isEmpty(), QStringLiteral("请选择前次单号")},
        {shown(*m_startRow).isEmpty(), QStringLiteral("开始日期时间不可为空")},
        {shown(*m_endRow).isEmpty(), QStringLiteral("结束日期时间不可为空")},
    };
    for (const auto& [failed, message] : checks)
        if (failed)
            return showToast(this, message);
    if (const auto problem = orderProblem())
        return showToast(this, *problem);
    // The fields are positional: FDate, TDate, FTime and TTime take the start date, end date,
    // start time and end time, and CCTS takes the previous trip's days. The values are captured by
    // copy, so later edits do not change a request already in flight.
    const ChuchaiyanqiDaysValues values{startdate, enddate, startTime, endTime, shown(*m_ccdaysRow)};
    m_counts->request<JisuandaysData2>(
        [values](auto success, Failure failure) { calculateChuchaiyanqiDays(values, success, failure); },
        [this](const JisuandaysData2& reply) {
            // The reply is kept, and its days and totaldays become the texts of the days and total
            // rows, in the order given to ComputedRows; a missing value shows as empty.
            jisuandaysdata2 = reply;
            return QStringList{orEmpty(reply.days), orEmpty(reply.totaldays)};
        });
}

void ChuchaiyanqiSendViewController::validateForm()
{
    // The isSending() check stops a second submit while a create is still in flight.
    if (formType() != FormType::create || isSending())
        return;
    const std::pair<bool, QString> checks[] = {
        {reasonText().isEmpty(), QStringLiteral("延期事由不可为空")},
        {shown(*m_startRow).isEmpty(), QStringLiteral("开始日期时间不可为空")},
        {shown(*m_endRow).isEmpty(), QStringLiteral("结束日期时间不可为空")},
        {shown(*m_daysRow).isEmpty(), QStringLiteral("出差延期天数为空，请点击计算天数")},
    };
    for (const auto& [failed, message] : checks)
        if (failed)
            return showToast(this, message);
    if (const auto problem = orderProblem())
        return showToast(this, *problem);
    if (const auto problem = m_reviewers.problem(zhuguan(), sessionUsername()))
        return showToast(this, *problem);
    // submitForm runs only after the user confirms.
    confirmSaveAndSend([this] { submitForm(); });
}

void ChuchaiyanqiSendViewController::submitForm()
{
    ChuchaiyanqiCreateValues values;
    // The body is read from the shown rows and the stored picks, so the days and total are
    // whatever the last count filled in.
    values.QCNumber = previousNumber();
    values.Place = shown(*m_addressRow);
    values.summary = reasonText();
    values.startdate = startdate;
    values.startTime = startTime;
    values.enddate = enddate;
    values.endTime = endTime;
    values.days = shown(*m_daysRow);
    values.TotalDays = shown(*m_zdaysRow);
    values.deptflow = m_reviewers.text();
    // isUnitSupervisorApplicant() chooses between the unit-supervisor create path and the ordinary
    // create path.
    const QString path = isUnitSupervisorApplicant() ? kChuchaiyanqiCreateSupervisorPath : kChuchaiyanqiCreatePath;
    beginCreate();
    createChuchaiyanqi(values, path, createSuccess(), createFailure());
}

} // namespace app
