/*
 * Runs the training-record query by employee number for a year or a month, and lists the returned
 * courses. Yearly and monthly results are stored apart, and courses() picks one by m_isYearQuery,
 * so every table callback reads the result of the mode on screen. Each request captures
 * replyGeneration(), and its callbacks act only while isCurrent holds, so a reply to an older
 * query is ignored. The screen opens in yearly mode on the current year and queries at once.
 * Tapping a row pushes a TrainingRecordsDetail built from that course.
 */
#include "app/training/TrainingViewController.h"

#include "app/account/LoginRouting.h"
#include "app/core/FormDate.h"
#include "app/core/Toasts.h"
#include "app/training/TrainingRecordsDetail.h"
#include "app/training/TrainingRecordsTableViewCell.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/NavigationController.h"

namespace app::training {

namespace {

const QString kMonthlyMode = QStringLiteral("月度查询");
const QString kYearlyMode = QStringLiteral("年度查询");

} // namespace

TrainingViewController::TrainingViewController(QObject* parent) : pay::PeriodQueryViewController(parent) {}

void TrainingViewController::viewDidLoad()
{
    // Yearly state is set up front. submit reads a non-empty m_btype as a yearly query, and
    // automaticQuery at the end stores its reply as yearly.
    m_isYearQuery = true;
    m_btype = QStringLiteral("1");
    m_RText = kYearlyMode;
    setTitle(QStringLiteral("培训记录"));
    navigationItem().setBackItemTitle(QStringLiteral("返回"));

    m_tableView = new ui::TableView(ui::TableView::Style::Plain);
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setShowsHorizontalScrollIndicator(false);
    m_tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    m_tableView->registerCell(TrainingRecordsTableViewCell::reuseIdentifier,
                              [] { return new TrainingRecordsTableViewCell; });
    // Rows size themselves from the cell's heightForWidth; 200 is only the estimate used before a
    // row is measured.
    m_tableView->setEstimatedRowHeight(200);
    m_tableView->setRowHeight(ui::TableView::automaticDimension);
    buildQueryView({{kMonthlyMode, kYearlyMode}, kYearlyMode, 260, false, true}, m_tableView);
    yearMonthLabel()->setText(QStringLiteral("年份："));
    selectdateym()->setPlaceholder(QStringLiteral("请选择年份"));
    selectdateym()->setText(currentYear());
    // Remembered so that switching back to yearly mode restores this year.
    m_inityear = selectdateym()->text();
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    automaticQuery();
}

void TrainingViewController::viewWillAppear()
{
    if (!m_tableView)
        return;
    // Source, delegate and data are set again whenever the screen reappears, for example after the
    // detail screen is popped.
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->reloadData();
}

void TrainingViewController::viewDidAppear()
{
    if (m_tableView)
        m_tableView->reloadData();
}

void TrainingViewController::reloadLater()
{
    // Runs later on the main queue. The QPointer check skips the reload if the table has been
    // destroyed in the meantime.
    platform::MainQueue::main().runAsync(platform::bound(this, [this] {
        if (m_tableView)
            m_tableView->reloadData();
    }), this);
}

void TrainingViewController::clearResults()
{
    m_querySalary.reset();
    m_salarydetails.reset();
    m_alltimetotal->setText(QString());
}

void TrainingViewController::showRecord(const TrainingRecordsDataModel& record, bool yearly)
{
    (yearly ? m_querySalary : m_salarydetails) = record;
    m_alltimetotal->setText(record.alltimetotal.value_or(QString()));
    reloadLater();
}

void TrainingViewController::showResult(const TrainingRecordsDataModel& record)
{
    view();
    hideLoadingToast(this);
    dropPendingReplies();
    showRecord(record, m_isYearQuery);
}

void TrainingViewController::automaticQuery()
{
    const QString empno = empnotext()->text();
    if (empno.isEmpty())
        return showToast(this, QStringLiteral("请输入工号"));
    const QString year = selectdateym()->text();
    if (year.isEmpty())
        return showToast(this, QStringLiteral("请选择年份"));
    showLoadingToast(this);
    const Generation generation = replyGeneration();
    fetchTrainingRecords(
        empno, year,
        platform::bound(this, [this, generation](const TrainingRecordsDataModel& record) {
            hideLoadingToast(this);
            // The opening query is always yearly, so its reply is stored as yearly.
            if (isCurrent(generation))
                showRecord(record, true);
        }),
        platform::bound(this, [this, generation](qint64, const QString& message) {
            hideLoadingToast(this);
            if (!isCurrent(generation))
                return;
            clearResults();
            m_tableView->reloadData();
            // On opening even a code 9 is only a toast.
            showToast(this, message);
        }));
}

void TrainingViewController::radioChosen(const std::optional<QString>& caption)
{
    // Any mode change empties the period field and both results. A null caption stops here and
    // leaves the mode flags unchanged.
    m_RText = caption;
    selectdateym()->setText(QString());
    clearResults();
    m_tableView->reloadData();
    if (!caption)
        return;
    if (*caption == kMonthlyMode) {
        m_btype.clear();
        m_isYearQuery = false;
        yearMonthLabel()->setText(QStringLiteral("年月："));
        selectdateym()->setPlaceholder(QStringLiteral("请选择年月"));
        if (m_inityearmonth.isEmpty()) {
            const QDate today = formdate::today();
            // First visit to monthly mode: the current year followed by the two-digit month. For
            // example, month 3 gives the year followed by 03.
            selectdateym()->setText(QString::number(today.year()) + twoDigits(today.month()));
            m_inityearmonth = selectdateym()->text();
        } else {
            selectdateym()->setText(m_inityearmonth);
        }
    } else if (*caption == kYearlyMode) {
        m_btype = QStringLiteral("1");
        m_isYearQuery = true;
        yearMonthLabel()->setText(QStringLiteral("年份："));
        selectdateym()->setPlaceholder(QStringLiteral("请选择年份"));
        selectdateym()->setText(m_inityear.isEmpty() ? currentYear() : m_inityear);
    }
}

ui::PeriodPickerSheet* TrainingViewController::periodSheetFor(ui::TextField* field)
{
    if (field != selectdateym())
        return nullptr;
    const int thisYear = formdate::today().year();
    // Years from 2010 to the current one; months are offered too in monthly mode.
    return m_isYearQuery ? ui::PeriodPickerSheet::years(2010, thisYear)
                         : ui::PeriodPickerSheet::yearsAndMonths(2010, thisYear);
}

void TrainingViewController::applyPickedDate(ui::TextField* field, const ui::PeriodComponents& components)
{
    if (field != selectdateym())
        return;
    // Written as a year, or as a year plus a two-digit month, and remembered for its mode so that
    // switching away and back restores it.
    const QString year = QString::number(components.year.value_or(0));
    if (m_isYearQuery) {
        selectdateym()->setText(year);
        m_inityear = selectdateym()->text();
    } else {
        selectdateym()->setText(year + twoDigits(components.month.value_or(0)));
        m_inityearmonth = selectdateym()->text();
    }
}

void TrainingViewController::submit()
{
    dismissKeyboard();
    const QString empno = empnotext()->text();
    if (empno.isEmpty())
        return showToast(this, QStringLiteral("请输入工号"));
    const QString period = selectdateym()->text();
    if (period.isEmpty())
        return showToast(this, QStringLiteral("请选择年/月"));
    if (isClosingDay())
        return showToast(this, QStringLiteral("1号结账期间，不可查询"));
    // The mode comes from m_btype, which only viewDidLoad and radioChosen set. yearly is captured
    // so the reply lands in the store of the mode that was asked for.
    m_isYearQuery = !m_btype.isEmpty();
    showLoadingToast(this);
    // Old courses are cleared before the request, so they do not show while it runs.
    m_querySalary.reset();
    m_salarydetails.reset();
    m_tableView->reloadData();
    const Generation generation = replyGeneration();
    const bool yearly = m_isYearQuery;
    fetchTrainingRecords(
        empno, period,
        platform::bound(this, [this, generation, yearly](const TrainingRecordsDataModel& record) {
            hideLoadingToast(this);
            if (!isCurrent(generation))
                return;
            // The cooldown starts only after a successful, current reply.
            startQueryCooldown();
            showRecord(record, yearly);
        }),
        platform::bound(this, [this, generation](qint64 code, const QString& message) {
            hideLoadingToast(this);
            if (!isCurrent(generation))
                return;
            clearResults();
            // For code 9 the table is not reloaded; the code and message still go to
            // showRemoteLoginAlert.
            if (code != 9)
                reloadLater();
            showRemoteLoginAlert(this, code, message);
        }));
}

const std::vector<Detailone>* TrainingViewController::courses() const
{
    const auto& result = m_isYearQuery ? m_querySalary : m_salarydetails;
    // Null when the current mode has no result, or the result has no course list. The pointer
    // refers into the stored optional and is valid only until that result is reset or replaced.
    return result && result->details ? &*result->details : nullptr;
}

int TrainingViewController::numberOfRows(ui::TableView&, int)
{
    const auto* list = courses();
    return list ? int(list->size()) : 0;
}

ui::TableViewCell* TrainingViewController::cellForRow(ui::TableView& table, const ui::IndexPath& indexPath)
{
    auto* cell = qobject_cast<TrainingRecordsTableViewCell*>(
        table.dequeueReusableCell(TrainingRecordsTableViewCell::reuseIdentifier));
    // A dequeued cell of another type is replaced by a plain empty cell.
    if (!cell)
        return new ui::TableViewCell;
    const auto* list = courses();
    if (list && indexPath.row >= 0 && indexPath.row < int(list->size()))
        cell->TrainingRecordsSub = (*list)[std::size_t(indexPath.row)];
    cell->configure();
    return cell;
}

void TrainingViewController::didSelect(ui::TableView&, const ui::IndexPath& indexPath)
{
    ui::NavigationController* navigation = navigationController();
    const auto* list = courses();
    if (!navigation || !list || indexPath.row < 0 || indexPath.row >= int(list->size()))
        return;
    auto* detail = new TrainingRecordsDetail;
    // setCourse copies the course's fields into the detail's own rows, so later queries do not
    // change an open detail.
    detail->setCourse((*list)[std::size_t(indexPath.row)]);
    navigation->push(detail, true);
}

} // namespace app::training
