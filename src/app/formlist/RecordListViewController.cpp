/*
 * Drives a record list screen's table. It lays out the hairline and the table, starts loads as the
 * style's refresh rule says, and turns the end of each load into a redraw plus the failure policy.
 * The table's data-source and delegate calls go to virtuals that RecordList supplies for each
 * record type. A load starts at loadList, which hands fetchRows an update step bound to this
 * screen. The model runs that step when the reply lands, and the step ends in listUpdated.
 */
#include "app/formlist/RecordListViewController.h"

#include "app/account/LoginRouting.h"
#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/core/Toasts.h"
#include "platform/foundation/Bound.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <QPalette>

namespace app {

RecordListViewController::RecordListViewController(RecordListStyle style, QObject* parent)
    : ui::ViewController(parent)
    , m_recordStyle(std::move(style))
    , m_navyh(ui::Screen::statusBarHeight() + 44)
{
}

RecordListViewController::~RecordListViewController() = default;

QWidget* RecordListViewController::view1()
{
    QWidget* parent = view();
    // Made on the first call, as a child of the view; later calls return the same widget.
    if (!m_view1) {
        m_view1 = new QWidget(parent);
        m_view1->setAutoFillBackground(true);
        QPalette palette = m_view1->palette();
        palette.setColor(QPalette::Window, colors::plainGray);
        m_view1->setPalette(palette);
    }
    return m_view1;
}

ui::TableView* RecordListViewController::tableView()
{
    // The view first: loading it may build the table already.
    QWidget* parent = view();
    if (!m_tableView) {
        m_tableView = new ui::TableView(ui::TableView::Style::Plain, parent);
        m_tableView->setBackgroundColor(colors::white);
        m_tableView->setDelegate(this);
        m_tableView->setDataSource(this);
        m_tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
        // Cells dequeued under the style's identifier are made by makeCell, the record type's
        // virtual.
        m_tableView->registerCell(m_recordStyle.cellIdentifier, [this] { return makeCell(); });
        // With ListRefresh::never there is no pull header, so refreshControl() returns null and
        // nothing on the table starts a load.
        if (m_recordStyle.refresh != ListRefresh::never)
            m_tableView->setRefreshControl(new ui::RefreshControl(platform::bound(this, [this] { loadList(); })));
    }
    return m_tableView;
}

ui::RefreshControl* RecordListViewController::refreshControl()
{
    return tableView()->refreshControl();
}

void RecordListViewController::viewDidLoad()
{
    const int width = int(screenWidth());
    // Example: a status bar of 20 gives navyh 64. On a screen 667 high, a screen of its own puts
    // the table at 64 with height 603, less the bar's height unless heightLessNavBar is false.
    const double top = m_recordStyle.tableAtNavyh ? m_navyh : 2;
    double height = screenHeight() - m_navyh;
    if (m_recordStyle.heightLessNavBar)
        height -= navBarHeight();
    // The hairline lies just above a page's table, and under the table of a screen of its own.
    view1()->setGeometry(0, int(m_recordStyle.tableAtNavyh ? top : top - 1), width, 1);
    tableView()->setGeometry(0, int(top), width, int(height));
    // These two styles begin their first refresh here. onEveryAppearance is left to viewDidAppear,
    // which follows.
    if (m_recordStyle.refresh == ListRefresh::onceWhenLoaded
        || m_recordStyle.refresh == ListRefresh::whenLoadedAndWhileEmpty)
        refreshControl()->beginRefreshing();
}

void RecordListViewController::viewWillAppear()
{
    // While a load runs this does nothing: a refresh runs once at a time.
    if (m_recordStyle.refresh == ListRefresh::whenLoadedAndWhileEmpty && rowCount() == 0)
        refreshControl()->beginRefreshing();
}

void RecordListViewController::viewDidAppear()
{
    if (m_recordStyle.refresh == ListRefresh::onEveryAppearance)
        refreshControl()->beginRefreshing();
}

void RecordListViewController::loadList()
{
    // Each load installs a fresh update step. Because the step is bound to this screen,
    // listUpdated runs only while the screen exists.
    fetchRows(platform::bound(this, [this] { listUpdated(); }));
}

void RecordListViewController::listUpdated()
{
    // Null for ListRefresh::never, whose rows come through showRows.
    if (ui::RefreshControl* refresh = refreshControl())
        refresh->endRefreshing();
    // Read before anything is shown: takeRemoteLoginFailure also resets the model's code, so each
    // code-9 failure brings one alert.
    const bool remoteLogin = takeRemoteLoginFailure();
    const auto failure = lastFailure();
    // clearRows only empties rows that were loaded. Rows never loaded stay absent, and either way
    // the reload shows zero rows.
    if (failure && m_recordStyle.failure == ListFailure::clearsRowsAndToasts)
        clearRows();
    tableView()->reloadData();
    rowsShown(failure.has_value());
    // Code 9 takes the alert in place of the toast, even under keepsRowsSilently.
    if (remoteLogin)
        showRemoteLoginAlert(this, 9, QString(), kRemoteLoginMessage);
    else if (failure && m_recordStyle.failure != ListFailure::keepsRowsSilently)
        showToast(this, failure->second);
}

void RecordListViewController::rowsShown(bool) {}

void RecordListViewController::rowSelected(int) {}

int RecordListViewController::numberOfRows(ui::TableView&, int)
{
    return rowCount();
}

ui::TableViewCell* RecordListViewController::cellForRow(ui::TableView& table, const ui::IndexPath& indexPath)
{
    // Dequeues under the identifier registered with makeCell, and turns the selection highlight
    // off.
    ui::TableViewCell* cell = table.dequeueReusableCell(m_recordStyle.cellIdentifier);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    showRow(*cell, indexPath.row);
    return cell;
}

std::optional<double> RecordListViewController::heightForRow(ui::TableView&, const ui::IndexPath&)
{
    return m_recordStyle.rowHeight;
}

void RecordListViewController::didSelect(ui::TableView&, const ui::IndexPath& indexPath)
{
    // rowSelected only ever sees indexes below rowCount().
    if (indexPath.row >= 0 && indexPath.row < rowCount())
        rowSelected(indexPath.row);
}

} // namespace app
