/*
 * A monthly shift calendar: a header with previous and next month buttons on either side of the
 * month title, and a grid of day cells below it. loadView places all widgets by absolute geometry.
 * viewDidLoad picks today's month, sets up the grid layout, shows the month and requests its
 * schedule. Each month button changes m_year and m_month, clears the entries, redraws and requests
 * again, and m_monthStamp drops replies meant for a month already left. m_cells is rebuilt from
 * m_monthInfo and m_schedules on every change; section 0 of the grid holds the weekday names and
 * any other section holds the day cells.
 */
#include "app/info/ScheduleViewController.h"

#include "app/account/LoginRouting.h"
#include "app/core/Colors.h"
#include "app/core/FormDate.h"
#include "app/core/GlobalConstants.h"
#include "app/core/TapGuard.h"
#include "platform/foundation/Bound.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <QPalette>
#include <QResizeEvent>

namespace app {

namespace {

// Header metrics shared by loadView: the title fills the space between the two buttons and their
// margins.
constexpr int kScheduleMargin = 16;
constexpr int kScheduleHeaderHeight = 50;
constexpr int kMonthButtonWidth = 64;
constexpr int kMonthButtonHeight = 32;

} // namespace

ScheduleCollectionViewCell::ScheduleCollectionViewCell(QWidget* parent)
    : ui::CollectionViewCell(parent)
    , m_collectionView(new QWidget(contentView()))
    , m_dateLabel(new ui::Label(m_collectionView))
    , m_scheduleLabel(new ui::Label(m_collectionView))
{
    m_dateLabel->setFont(ui::systemFont(15));
    m_dateLabel->setTextColor(colors::black);
    m_dateLabel->setAlignment(Qt::AlignCenter);
    m_scheduleLabel->setFont(ui::systemFont(12));
    m_scheduleLabel->setTextColor(colors::darkGrayText);
    m_scheduleLabel->setAlignment(Qt::AlignCenter);
}

void ScheduleCollectionViewCell::resizeEvent(QResizeEvent* event)
{
    ui::CollectionViewCell::resizeEvent(event);
    const QSize size = event->size();
    m_collectionView->setGeometry(0, 0, size.width(), size.height());
    // The date label fills the 20 px just above the cell's middle and the shift label the 18 px
    // just below it; for a height of 50, that puts the date at 5–25 and the shift at 25–43.
    const int half = size.height() / 2;
    m_dateLabel->setGeometry(0, half - 20, size.width(), 20);
    m_scheduleLabel->setGeometry(0, half, size.width(), 18);
}

ScheduleViewController::ScheduleViewController(QObject* parent)
    : ui::ViewController(parent)
{
}

ScheduleViewController::~ScheduleViewController() = default;

QWidget* ScheduleViewController::loadView()
{
    auto* view = new QWidget;
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, colors::white);
    view->setPalette(palette);

    // The geometry follows the screen size rather than the view's size.
    const int width = int(screenWidth());
    const int top = int(navBarHeight());
    m_currentdate = new ui::Label(view);
    m_currentdate->setFont(ui::systemFont(17, ui::FontWeight::Semibold));
    m_currentdate->setAlignment(Qt::AlignCenter);
    // The title is width - 2 × (16 + 64) wide and starts at x = 80; for a 375-wide screen that is
    // 215.
    m_currentdate->setGeometry(kScheduleMargin + kMonthButtonWidth, top, width - 2 * (kScheduleMargin + kMonthButtonWidth), kScheduleHeaderHeight);

    const auto monthButton = [view](const QString& title) {
        auto* button = new ui::Button(view, ui::Button::Type::Custom);
        button->setTitle(title);
        button->setTitleColor(colors::white);
        button->setBackgroundColor(colors::theme);
        button->setTitleFont(ui::systemFont(15));
        // Each tap is one more month, never the last one repeated.
        TapGuard::exemptButton(*button);
        return button;
    };
    // The buttons are centred in the header: (50 - 32) / 2 places them 9 below its top.
    const int buttonY = top + (kScheduleHeaderHeight - kMonthButtonHeight) / 2;
    m_lastmonth = monthButton(QStringLiteral("上个月"));
    m_lastmonth->setGeometry(kScheduleMargin, buttonY, kMonthButtonWidth, kMonthButtonHeight);
    m_nextmonth = monthButton(QStringLiteral("下个月"));
    m_nextmonth->setGeometry(width - kScheduleMargin - kMonthButtonWidth, buttonY, kMonthButtonWidth, kMonthButtonHeight);

    m_collectionView = new ui::CollectionView(view);
    const int gridTop = top + kScheduleHeaderHeight;
    // The grid runs from below the header to the bottom of the screen.
    m_collectionView->setGeometry(kScheduleMargin, gridTop, width - 2 * kScheduleMargin, int(screenHeight()) - gridTop);
    m_collectionView->setBackgroundColor(colors::white);
    return view;
}

void ScheduleViewController::viewDidLoad()
{
    setTitle(QStringLiteral("排班表"));
    m_lastmonth->setCornerRadius(5);
    m_nextmonth->setCornerRadius(5);
    m_lastmonth->addTarget(this, &ScheduleViewController::lastmonthaction);
    m_nextmonth->addTarget(this, &ScheduleViewController::nextmonthaction);

    const QDate today = formdate::today();
    m_year = today.year();
    m_month = today.month();

    // Seven square columns with no spacing; a 375-wide screen gives (375 - 32) / 7 = 49 per side.
    const double side = (screenWidth() - 2 * kScheduleMargin) / 7;
    ui::FlowLayout& layout = m_collectionView->layout();
    layout.setItemSize(QSizeF(side, side));
    layout.setMinimumInteritemSpacing(0);
    layout.setMinimumLineSpacing(0);
    layout.setScrollDirection(ui::FlowLayout::ScrollDirection::Vertical);
    layout.setSectionInset(QMarginsF());
    m_collectionView->registerCell(ScheduleCollectionViewCell::CellID, [] { return new ScheduleCollectionViewCell; });
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    // The month is drawn before the request, so its day numbers show while the reply is awaited.
    showMonth();
    loadSchedules();
}

// The header and the grid change together: the month's days at once, its shifts when its reply
// comes. No day of another month stays under the header while the reply is awaited or after it
// failed.
void ScheduleViewController::showMonth()
{
    m_currentdate->setText(QStringLiteral("%1年%2月").arg(m_year).arg(m_month));
    m_monthInfo = monthInfo(m_year, m_month);
    reloadGrid();
}

void ScheduleViewController::lastmonthaction()
{
    // Going back from January wraps to December of the previous year; nextmonthaction mirrors this
    // at December.
    if (m_month == 1) {
        m_month = 12;
        --m_year;
    } else {
        --m_month;
    }
    // The order is clear, then redraw, then request, so the grid is redrawn without entries before
    // the new request goes out.
    m_schedules.clear();
    showMonth();
    loadSchedules();
}

void ScheduleViewController::nextmonthaction()
{
    if (m_month == 12) {
        m_month = 1;
        ++m_year;
    } else {
        ++m_month;
    }
    m_schedules.clear();
    showMonth();
    loadSchedules();
}

void ScheduleViewController::loadSchedules()
{
    // Only the month on screen takes its reply or its failure: those of a month left behind are
    // dropped.
    auto [loaded, failed] = m_monthStamp.guard(
        [this](const std::vector<Schedule>& schedules) { showSchedules(schedules); },
        [this](qint64 code, const QString& message) {
            // On failure the grid is emptied of shifts and redrawn before the alert, so the day
            // numbers stay on screen without any shift text.
            m_schedules.clear();
            reloadGrid();
            showRemoteLoginAlert(this, code, message);
        });
    fetchSchedules(ScheduleQuery::forMonth(m_year, m_month), platform::bound(this, std::move(loaded)),
                   platform::bound(this, std::move(failed)));
}

// The entries are taken by value and moved in; they are laid out against the month already shown,
// with entry n - 1 going to day n.
void ScheduleViewController::showSchedules(std::vector<Schedule> schedules)
{
    m_schedules = std::move(schedules);
    reloadGrid();
}

void ScheduleViewController::reloadGrid()
{
    // Rebuilds the cells, then reloads the data and invalidates the layout so the row count, 35 or
    // 42 cells, is measured again.
    m_cells = scheduleGrid(m_monthInfo, m_schedules);
    m_collectionView->reloadData();
    m_collectionView->invalidateLayout();
}

int ScheduleViewController::numberOfItems(ui::CollectionView&, int section)
{
    // Section 0 is the weekday row; any other section returns the day cells.
    return section == 0 ? int(m_weekArray.size()) : int(m_cells.size());
}

ui::CollectionViewCell* ScheduleViewController::cellForItem(ui::CollectionView& view, const ui::IndexPath& indexPath)
{
    // The static_cast holds because only ScheduleCollectionViewCell is registered under this
    // identifier.
    auto* cell = static_cast<ScheduleCollectionViewCell*>(view.dequeueReusableCell(ScheduleCollectionViewCell::CellID));
    if (indexPath.section == 0) {
        // value() gives an empty text for an index past the list.
        cell->dateLabel()->setText(m_weekArray.value(indexPath.item()));
        // Cells are reused, so a weekday cell clears any shift text and border left over from an
        // earlier day.
        cell->scheduleLabel()->setText(QString());
        cell->setBorder(0, QColor());
        return cell;
    }
    const size_t index = size_t(indexPath.item());
    // An index past the cells shows a blank cell.
    const ScheduleGridCell entry = index < m_cells.size() ? m_cells[index] : ScheduleGridCell{};
    cell->dateLabel()->setText(entry.day);
    cell->scheduleLabel()->setText(entry.schedule);
    // The colour is set on every call because cells are reused: rest days are red and every other
    // shift is dark grey.
    cell->scheduleLabel()->setTextColor(isRestDay(entry.schedule) ? colors::systemRed : colors::darkGrayText);
    cell->setBorder(0.2, colors::lightBorder);
    return cell;
}

} // namespace app
