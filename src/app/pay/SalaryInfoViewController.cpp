/*
 * Runs the salary query screen on top of the shared period-query view, with an expandable table of
 * result lines below it. The chosen radio sets m_bytype, which is empty for the monthly salary and
 * otherwise names a bonus type. That value then decides which period sheet opens, which request is
 * sent, and whether m_salarydetails or m_querySalary feeds the table. Each type remembers its last
 * picked period in its own member, so switching back restores it. A reply counts only while its
 * generation is still current.
 */
#include "app/pay/SalaryInfoViewController.h"

#include "app/account/LoginRouting.h"
#include "app/core/FormDate.h"
#include "app/core/Toasts.h"
#include "app/pay/SalaryCells.h"
#include "platform/foundation/Bound.h"

#include <algorithm>

namespace app::pay {

namespace {

const QString kSalaryCaption = QStringLiteral("薪资");
const QString kQuarterCaption = QStringLiteral("季度奖");
const QString kYearEndCaption = QStringLiteral("年终奖");
const QString kRewardCaption = QStringLiteral("奖励金");
const QString kProductionCaption = QStringLiteral("投产奖");
const QString kRemark = QStringLiteral("备注");

} // namespace

SalaryInfoViewController::SalaryInfoViewController(QObject* parent)
    : PeriodQueryViewController(parent)
{
}

void SalaryInfoViewController::viewDidLoad()
{
    setTitle(QStringLiteral("薪资查询"));
    navigationItem().setBackItemTitle(QStringLiteral("返回"));
    m_tableView = new ui::ExpandableTableView;
    m_tableView->setExpansionSetting(1);
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setShowsHorizontalScrollIndicator(false);
    // parentCell dequeues rows by this identifier and casts them to FoldingParentCell. Any other
    // row makes it return nullptr.
    m_tableView->registerCell(FoldingParentCell::reuseIdentifier, [] { return new FoldingParentCell; });
    // The five captions, with salary drawn selected. The quarter fields are asked for here, and
    // the lines below fill m_performanceYearText and m_performanceQuarterText.
    buildQueryView({{kSalaryCaption, kQuarterCaption, kYearEndCaption, kRewardCaption, kProductionCaption},
                    kSalaryCaption, 210, true, false},
                   m_tableView);
    setupInitialYearMonth();
    // Salary is selected at first, so the quarter row starts hidden. Its year and quarter are
    // still preset to the current year and 1, ready for a switch to the quarterly bonus.
    m_performanceView->hide();
    m_performanceYear = currentYear();
    m_performanceYearText->setText(m_performanceYear);
    m_performanceQuarter = QStringLiteral("1");
    m_performanceQuarterText->setText(m_performanceQuarter);
    m_tableView->setExpandableDelegate(this);
}

void SalaryInfoViewController::setupInitialYearMonth()
{
    selectdateym()->setText(previousMonthPeriod());
    // The remembered salary period is read back from the field, in the "yyyyMM" form that
    // previousMonthPeriod gives.
    m_inityearmonth = selectdateym()->text();
}

void SalaryInfoViewController::clearLines()
{
    // Only the lines are dropped and the records stay, so lineCount falls to 0 until new data
    // arrives.
    if (m_salarydetails)
        m_salarydetails->details.clear();
    if (m_querySalary)
        m_querySalary->details.clear();
}

void SalaryInfoViewController::radioChosen(const std::optional<QString>& caption)
{
    m_RText = caption;
    selectdateym()->setText(QString());
    // Open lines are closed before the records are emptied and the parents reloaded, so the table
    // shows no lines until a new query answers.
    m_tableView->closeAll();
    clearLines();
    m_tableView->reloadParents();
    // The quarterly bonus keeps its period in the year and quarter fields, so the emptied period
    // field stays empty; submit does not ask for it for this type.
    if (caption == kQuarterCaption) {
        m_bytype = kQuarterBonusType;
        m_yearMonthView->hide();
        m_performanceView->show();
        if (m_performanceYear.isEmpty())
            m_performanceYear = currentYear();
        m_performanceYearText->setText(m_performanceYear);
        if (m_performanceQuarter.isEmpty())
            m_performanceQuarter = QStringLiteral("1");
        m_performanceQuarterText->setText(m_performanceQuarter);
        return;
    }
    m_yearMonthView->show();
    m_performanceView->hide();
    // A button without a caption leaves m_bytype and the period label as they were, with the
    // period field empty.
    if (!caption)
        return;
    if (*caption == kSalaryCaption) {
        yearMonthLabel()->setText(QStringLiteral("年月："));
        selectdateym()->setPlaceholder(QStringLiteral("请选择年月"));
        m_tableView->setExpansionSetting(1);
        if (m_inityearmonth.isEmpty())
            setupInitialYearMonth();
        selectdateym()->setText(m_inityearmonth);
        // An empty m_bytype is what marks the monthly salary everywhere else.
        m_bytype.clear();
    } else if (*caption == kYearEndCaption) {
        // The year-end bonus defaults to last year, while the reward and production bonuses
        // default to this year. Each one remembers its own year.
        showYearType(kYearEndBonusType, m_inityear, QString::number(formdate::today().year() - 1));
    } else if (*caption == kRewardCaption) {
        showYearType(kRewardBonusType, m_inityeara, currentYear());
    } else if (*caption == kProductionCaption) {
        showYearType(kProductionBonusType, m_inityearb, currentYear());
    }
}

void SalaryInfoViewController::showYearType(const QString& type, QString& remembered,
                                            const QString& fallback)
{
    yearMonthLabel()->setText(QStringLiteral("年："));
    selectdateym()->setPlaceholder(QStringLiteral("请选择年"));
    m_bytype = type;
    // `remembered` is a reference to that type's member. The first visit stores the fallback
    // there, and applyPickedDate later overwrites the same member.
    if (remembered.isEmpty())
        remembered = fallback;
    selectdateym()->setText(remembered);
}

ui::PeriodPickerSheet* SalaryInfoViewController::periodSheetFor(ui::TextField* field)
{
    const int thisYear = formdate::today().year();
    // The year sheets run from 2010 to the current year.
    if (field == m_performanceYearText)
        return ui::PeriodPickerSheet::years(2010, thisYear);
    if (field == m_performanceQuarterText) {
        auto* sheet = ui::PeriodPickerSheet::custom({1, 2, 3, 4});
        bool number = false;
        const int quarter = field->text().toInt(&number);
        // The quarter sheet opens on the quarter shown, when the field holds a number.
        if (number)
            sheet->preset(quarter);
        return sheet;
    }
    if (field == selectdateym()) {
        // The salary period is picked as a year and a month, and a bonus period as a year alone.
        if (m_bytype.isEmpty())
            return ui::PeriodPickerSheet::yearsAndMonths(2010, thisYear);
        return ui::PeriodPickerSheet::years(2010, thisYear);
    }
    return nullptr;
}

void SalaryInfoViewController::applyPickedDate(ui::TextField* field,
                                               const ui::PeriodComponents& components)
{
    if (field == m_performanceQuarterText) {
        // The quarter is read from the picked year component. Without one it falls back to 1.
        m_performanceQuarter = QString::number(components.year.value_or(1));
        field->setText(m_performanceQuarter);
        return;
    }
    if (field == m_performanceYearText) {
        m_performanceYear = QString::number(components.year.value_or(0));
        field->setText(m_performanceYear);
        return;
    }
    const QString year = QString::number(components.year.value_or(0));
    if (m_bytype.isEmpty()) {
        // twoDigits pads the month, so month 7 adds "07" after the four-digit year.
        m_inityearmonth = year + twoDigits(components.month.value_or(0));
        selectdateym()->setText(m_inityearmonth);
        return;
    }
    // A bonus year is shown and then stored in the member of the current type only.
    selectdateym()->setText(year);
    if (m_bytype == kYearEndBonusType)
        m_inityear = year;
    else if (m_bytype == kRewardBonusType)
        m_inityeara = year;
    else if (m_bytype == kProductionBonusType)
        m_inityearb = year;
}

void SalaryInfoViewController::submit()
{
    dismissKeyboard();
    const QString empno = empnotext()->text();
    // The checks run in order: employee number, then period, then the closing day. Only after all
    // three does the loading toast appear.
    if (empno.isEmpty())
        return showToast(this, QStringLiteral("请输入工号"));
    const QString period = selectdateym()->text();
    if (m_bytype != kQuarterBonusType && period.isEmpty())
        return showToast(this, m_bytype.isEmpty() ? QStringLiteral("请选择年月") : QStringLiteral("请选择年份"));
    if (isClosingDay())
        return showToast(this, QStringLiteral("1号结账期间，不可查询薪资"));
    showLoadingToast(this);

    // The generation and type are captured when the request is sent. After a radio switch, a late
    // reply is dropped, and a failure still clears the record of the type it was sent for.
    const Generation generation = replyGeneration();
    const QString type = m_bytype;
    const auto failed = platform::bound(this, [this, generation, type](qint64 code, const QString& message) {
        // A stale failure only hides the loading toast.
        if (!isCurrent(generation))
            return hideLoadingToast(this);
        queryFailed(type, code, message);
    });
    // The quarterly and the other bonus requests share this handler and fill m_querySalary. The
    // cool-down starts only on a current success.
    const auto bonus = platform::bound(this, [this, generation](const QuerySalary& record) {
        hideLoadingToast(this);
        if (!isCurrent(generation))
            return;
        startQueryCooldown();
        m_querySalary = record;
        m_tableView->reloadParents();
    });
    if (type.isEmpty()) {
        fetchSalaryDetail(empno, period, platform::bound(this, [this, generation](const SalaryDetail& record) {
            hideLoadingToast(this);
            if (!isCurrent(generation))
                return;
            startQueryCooldown();
            m_salarydetails = record;
            m_tableView->reloadParents();
        }), failed);
    } else if (type == kQuarterBonusType) {
        const QString year = m_performanceYearText->text();
        const QString quarterText = m_performanceQuarterText->text();
        if (year.isEmpty() || quarterText.isEmpty()) {
            // The loading toast is already up at this point, so it is hidden before the warning.
            hideLoadingToast(this);
            return showToast(this, QStringLiteral("请选择年份和季度"));
        }
        bool number = false;
        int quarter = quarterText.toInt(&number);
        // A quarter that does not parse is sent as 1.
        if (!number)
            quarter = 1;
        fetchQuarterBonus(empno, year, type, quarter, bonus, failed);
    } else {
        fetchBonus(empno, period, type, bonus, failed);
    }
}

void SalaryInfoViewController::showResult(const SalaryDetail& record)
{
    view();
    // The record shows in the table only while m_bytype is empty.
    m_salarydetails = record;
    m_tableView->reloadParents();
}

void SalaryInfoViewController::queryFailed(const QString& type, qint64 code, const QString& message)
{
    hideLoadingToast(this);
    // Only the lines of the record that matches the failed request's type are cleared. The code
    // and message then go to the remote-login alert.
    if (type.isEmpty()) {
        if (m_salarydetails)
            m_salarydetails->details.clear();
    } else if (m_querySalary) {
        m_querySalary->details.clear();
    }
    m_tableView->reloadParents();
    showRemoteLoginAlert(this, code, message);
}

int SalaryInfoViewController::lineCount() const
{
    // With no record yet, there are no lines.
    if (m_bytype.isEmpty())
        return m_salarydetails ? int(m_salarydetails->details.size()) : 0;
    return m_querySalary ? int(m_querySalary->details.size()) : 0;
}

std::optional<QString> SalaryInfoViewController::lineTitle(int line) const
{
    // An out-of-range line gives nothing, and callers fall back to empty text.
    if (line < 0 || line >= lineCount())
        return std::nullopt;
    return m_bytype.isEmpty() ? m_salarydetails->details[std::size_t(line)].title
                              : m_querySalary->details[std::size_t(line)].title;
}

std::optional<QString> SalaryInfoViewController::lineData(int line) const
{
    if (line < 0 || line >= lineCount())
        return std::nullopt;
    return m_bytype.isEmpty() ? m_salarydetails->details[std::size_t(line)].data
                              : m_querySalary->details[std::size_t(line)].data;
}

int SalaryInfoViewController::numberOfParentRows(ui::ExpandableTableView&)
{
    return lineCount();
}

ui::TableViewCell* SalaryInfoViewController::parentCell(ui::ExpandableTableView& table, int parent)
{
    auto* cell = qobject_cast<FoldingParentCell*>(table.dequeueReusableCell(FoldingParentCell::reuseIdentifier));
    if (!cell)
        return nullptr;
    cell->setTexts(lineTitle(parent).value_or(QString()), lineData(parent).value_or(QString()));
    // Total lines show no arrow.
    cell->setArrowHidden(!canOpen(table, parent));
    return cell;
}

// The totals have nothing beneath them.
bool SalaryInfoViewController::canOpen(ui::ExpandableTableView&, int parent)
{
    const QString title = lineTitle(parent).value_or(QString());
    // The salary table has one total line, and the bonus tables have two.
    if (m_bytype.isEmpty())
        return title != QStringLiteral("薪资实发");
    return title != QStringLiteral("应扣合计") && title != QStringLiteral("实发合计");
}

std::vector<ui::TableViewCell*> SalaryInfoViewController::expandedCells(ui::ExpandableTableView& table,
                                                                        int parent)
{
    std::vector<ui::TableViewCell*> cellList;
    if (lineCount() == 0) {
        // With no lines, every open line is closed and nothing is added beneath.
        table.closeAll();
        return cellList;
    }
    if (parent < 0 || parent >= lineCount() || !canOpen(table, parent))
        return cellList;
    const auto item = [&](const std::optional<QString>& subtitle, const std::optional<QString>& subdata) {
        auto* cell = new ExpandedCell;
        cell->setTexts(subtitle.value_or(QString()), subdata.value_or(QString()));
        cellList.push_back(cell);
    };
    if (m_bytype.isEmpty()) {
        for (const SubProject& sub : m_salarydetails->details[std::size_t(parent)].subproject) {
            // A remark gets a text view with all spaces removed. Every other sub-item, and every
            // bonus sub-item, gets a fixed-line ExpandedCell.
            if (sub.subtitle == kRemark) {
                auto* cell = new TextContentCell;
                cell->suntitle()->setText(sub.subdata.value_or(QString()).remove(QLatin1Char(' ')));
                cellList.push_back(cell);
            } else {
                item(sub.subtitle, sub.subdata);
            }
        }
    } else {
        for (const JSubProject& sub : m_querySalary->details[std::size_t(parent)].subproject)
            item(sub.subtitle, sub.subdata);
    }
    return cellList;
}

// A remark, a server text of any length, shows whole: its row grows with it.
double SalaryInfoViewController::expandedRowHeight(ui::ExpandableTableView& table, int parent, int child)
{
    constexpr double kRowHeight = 44;
    // The height is measured on the cells already made for this line. A child outside them gets
    // the plain 44.
    const std::vector<ui::TableViewCell*> cells = table.childCells(parent);
    if (child < 0 || child >= int(cells.size()))
        return kRowHeight;
    const auto* remark = qobject_cast<const TextContentCell*>(cells[std::size_t(child)]);
    // A remark is measured at the table's width and never drops below 44. A 320-wide table
    // measures its text at 296, then adds 4.
    return remark ? std::max(kRowHeight, double(remark->heightShowingWholeText(table.width()))) : kRowHeight;
}

void SalaryInfoViewController::parentRowClosed(ui::ExpandableTableView&, int, ui::TableViewCell* cell)
{
    // Repaints the row that was just closed in the closed-line fill.
    paintClosedRow(cell);
}

} // namespace app::pay
