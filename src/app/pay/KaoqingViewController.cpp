/*
 * Runs the attendance query screen. viewDidLoad builds the shared inputs with three radio captions
 * and a table; radioChosen switches the kind and resets the period and results; submit checks the
 * inputs and sends either the summary or the clock-in query; the delegate methods draw whichever
 * stored result resultInView picks. Each reply carries the generation taken when it was sent and
 * is shown only while isCurrent still accepts it, and the base class drops pending replies on a
 * radio change or a newly picked period.
 */
#include "app/pay/KaoqingViewController.h"

#include "app/account/LoginRouting.h"
#include "app/core/FormDate.h"
#include "app/core/Toasts.h"
#include "platform/foundation/Bound.h"

namespace app::pay {

namespace {

const QString kMonthlyCaption = QStringLiteral("月度查询");
const QString kYearlyCaption = QStringLiteral("年度查询");
const QString kClockInCaption = QStringLiteral("打卡查询");
const QString kAttendanceCellId = QStringLiteral("KaoqingableCell");
// Input-panel heights with and without the period row; setPeriodRow animates between them.
constexpr int kInputShown = 220;
constexpr int kInputHidden = 165;

} // namespace

KaoqingViewController::KaoqingViewController(QObject* parent) : PeriodQueryViewController(parent) {}

void KaoqingViewController::viewDidLoad()
{
    setTitle(QStringLiteral("考勤查询"));
    navigationItem().setBackItemTitle(QStringLiteral("返回"));
    m_tableView = new ui::ExpandableTableView;
    m_tableView->setExpansionSetting(1);
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setShowsHorizontalScrollIndicator(false);
    m_tableView->registerCell(kAttendanceCellId, [] { return new FoldingParentCell(kAttendanceCellId); });
    // Monthly starts selected, which matches m_btype's empty default.
    buildQueryView({{kMonthlyCaption, kYearlyCaption, kClockInCaption}, kMonthlyCaption, kInputShown,
                    false, false},
                   m_tableView);
    // The monthly field starts on the month before today and is remembered so radioChosen can
    // restore it.
    selectdateym()->setText(previousMonthPeriod());
    m_inityearmonth = selectdateym()->text();
    m_tableView->setExpandableDelegate(this);
}

const std::optional<KaoqingDetail>& KaoqingViewController::resultInView() const
{
    // An empty btype means monthly, whose reply lives in m_salarydetails; yearly and clock-in
    // share m_querySalary.
    return m_btype.isEmpty() ? m_salarydetails : m_querySalary;
}

void KaoqingViewController::radioChosen(const std::optional<QString>& caption)
{
    m_RText = caption;
    selectdateym()->setText(QString());
    m_tableView->closeAll();
    if (m_querySalary)
        m_querySalary->details.clear();
    if (m_salarydetails)
        m_salarydetails->details.clear();
    m_tableView->reloadParents();
    m_tableView->setExpansionSetting(0);
    if (!caption)
        return;
    if (*caption == kMonthlyCaption) {
        // Only the monthly kind turns row expansion back on.
        m_tableView->setExpansionSetting(1);
        m_btype.clear();
        selectdateym()->setText(m_inityearmonth);
    } else if (*caption == kYearlyCaption) {
        m_btype = QStringLiteral("1");
        // Yearly falls back to the current year until a year has been picked.
        selectdateym()->setText(m_inityear.isEmpty() ? currentYear() : m_inityear);
    } else if (*caption == kClockInCaption) {
        // Clock-in sends no period, so its field stays empty.
        m_btype = QStringLiteral("2");
    } else {
        return;
    }
    yearMonthLabel()->setText(m_btype.isEmpty() ? QStringLiteral("年月：") : QStringLiteral("年："));
    // The period row is shown, animated, for every kind except clock-in.
    setPeriodRow(!isClockIn(), kInputShown, kInputHidden, true);
}

ui::PeriodPickerSheet* KaoqingViewController::periodSheetFor(ui::TextField* field)
{
    // Only the period field of a summary kind opens a sheet; returning null makes the base class
    // open nothing.
    if (field != selectdateym() || isClockIn())
        return nullptr;
    const int thisYear = formdate::today().year();
    // Monthly offers years with months, yearly only years, both from 2010 to this year.
    if (m_btype.isEmpty())
        return ui::PeriodPickerSheet::yearsAndMonths(2010, thisYear);
    return ui::PeriodPickerSheet::years(2010, thisYear);
}

void KaoqingViewController::applyPickedDate(ui::TextField* field, const ui::PeriodComponents& components)
{
    if (field != selectdateym() || isClockIn())
        return;
    // A missing component becomes 0; twoDigits pads the month, so July gives the year followed by
    // "07".
    const QString year = QString::number(components.year.value_or(0));
    if (m_btype.isEmpty()) {
        selectdateym()->setText(year + twoDigits(components.month.value_or(0)));
        // Stored per kind so switching away and back restores the pick.
        m_inityearmonth = selectdateym()->text();
    } else {
        selectdateym()->setText(year);
        m_inityear = year;
    }
}

void KaoqingViewController::submit()
{
    // The checks run in order (employee number, then the period, which clock-in does not need,
    // then the closing day), and each failure only shows a toast.
    dismissKeyboard();
    const QString empno = empnotext()->text();
    if (empno.isEmpty())
        return showToast(this, QStringLiteral("请输入工号"));
    const QString period = selectdateym()->text();
    if (!isClockIn() && period.isEmpty())
        return showToast(this, QStringLiteral("请选择年/月"));
    if (isClosingDay())
        return showToast(this, QStringLiteral("1号结账期间，不可查询考勤"));
    // Both stored results are dropped before sending; the table is redrawn only when the reply
    // comes.
    m_salarydetails.reset();
    m_querySalary.reset();
    showLoadingToast(this);

    const Generation generation = replyGeneration();
    // The kind is captured now, so the reply is stored by the kind it was asked for, not by
    // m_btype at arrival.
    const bool monthly = m_btype.isEmpty();
    auto success = platform::bound(this, [this, generation, monthly](const KaoqingDetail& record) {
        hideLoadingToast(this);
        // A stale reply only hides the loading toast.
        if (!isCurrent(generation))
            return;
        // Only a successful query starts the button countdown.
        startQueryCooldown();
        (monthly ? m_salarydetails : m_querySalary) = record;
        m_tableView->reloadParents();
    });
    auto failure = platform::bound(this, [this, generation, monthly](qint64 code, const QString& message) {
        hideLoadingToast(this);
        if (!isCurrent(generation))
            return;
        // On failure the current kind's lines are emptied while the record itself stays; code and
        // message go to showRemoteLoginAlert.
        auto& result = monthly ? m_salarydetails : m_querySalary;
        if (result)
            result->details.clear();
        m_tableView->reloadParents();
        showRemoteLoginAlert(this, code, message);
    });
    if (isClockIn())
        fetchClockInDetail(empno, std::move(success), std::move(failure));
    else
        fetchKaoqingDetail(empno, period, m_btype, std::move(success), std::move(failure));
}

void KaoqingViewController::showResult(const KaoqingDetail& record)
{
    // view() is called first so the view, and with it m_tableView, is loaded before the reload.
    view();
    (m_btype.isEmpty() ? m_salarydetails : m_querySalary) = record;
    m_tableView->reloadParents();
}

int KaoqingViewController::numberOfParentRows(ui::ExpandableTableView&)
{
    const auto& result = resultInView();
    // No result yet means no rows.
    return result ? int(result->details.size()) : 0;
}

ui::TableViewCell* KaoqingViewController::parentCell(ui::ExpandableTableView& table, int parent)
{
    auto* cell = qobject_cast<FoldingParentCell*>(table.dequeueReusableCell(kAttendanceCellId));
    if (!cell)
        return nullptr;
    // Rows carry no arrow; clock-in titles wrap because their text can run long.
    cell->setArrowHidden(true);
    cell->setWrapsTitle(isClockIn());
    const auto& result = resultInView();
    // An index outside the lines still returns a cell, left blank.
    if (!result || parent < 0 || parent >= int(result->details.size())) {
        cell->setTexts(QString(), QString());
        return cell;
    }
    const KListDetails& line = result->details[std::size_t(parent)];
    // Clock-in shows content, or subtitle when content is absent, in one column; summaries show
    // subtitle and subdata, with "0000" shown when subdata is missing, as for a line sent with no
    // figure.
    if (isClockIn())
        cell->setTexts(line.content.value_or(line.subtitle.value_or(QString())), QString());
    else
        cell->setTexts(line.subtitle.value_or(QString()), line.subdata.value_or(QStringLiteral("0000")));
    return cell;
}

double KaoqingViewController::parentRowHeight(ui::ExpandableTableView& table, int parent)
{
    // Summary rows have a fixed height of 44.
    if (!isClockIn())
        return 44;
    const auto& result = resultInView();
    if (!result || parent < 0 || parent >= int(result->details.size()))
        return 44;
    // Clock-in rows grow with their text.
    if (!m_measure)
        m_measure = std::make_unique<FoldingParentCell>(kAttendanceCellId);
    const KListDetails& line = result->details[std::size_t(parent)];
    m_measure->setTexts(line.content.value_or(line.subtitle.value_or(QString())), QString());
    // Measured at the table's width, or at 375 before the table has one.
    return m_measure->heightForWidth(table.width() > 0 ? table.width() : 375);
}

std::vector<ui::TableViewCell*> KaoqingViewController::expandedCells(ui::ExpandableTableView& table, int)
{
    const auto& result = resultInView();
    // No row expands; an empty result also closes any row still open.
    if (result && result->details.empty())
        table.closeAll();
    return {};
}

void KaoqingViewController::parentRowClosed(ui::ExpandableTableView&, int, ui::TableViewCell* cell)
{
    paintClosedRow(cell);
}

} // namespace app::pay
