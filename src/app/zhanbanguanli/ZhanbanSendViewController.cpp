#include "app/zhanbanguanli/ZhanbanSendViewController.h"

#include "app/account/LoginRouting.h"
#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/zhanbanguanli/ZhanbanCell.h"
#include "app/zhanbanguanli/ZhanbanRequests.h"
#include "app/zhanbanguanli/ZhanbanShenqingViewController.h"
#include "platform/foundation/Bound.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"

namespace app {

ZhanbanSendViewController::ZhanbanSendViewController(QObject* parent)
    : ui::ViewController(parent)
    , m_navyh(ui::Screen::statusBarHeight() + 44)
{
}

ZhanbanSendViewController::~ZhanbanSendViewController() = default;

void ZhanbanSendViewController::viewDidLoad()
{
    setTitle(QStringLiteral("栈板管理"));
    navigationItem().setBackItemTitle(QStringLiteral("返回"));
    // The view is a plain white one already.

    m_view1 = new QWidget(view());
    m_view1->setAttribute(Qt::WA_StyledBackground);
    m_view1->setStyleSheet(QStringLiteral("background: %1;").arg(colors::grayLine.name()));

    m_tableView = new ui::TableView(ui::TableView::Style::Plain, view());
    m_tableView->setBackgroundColor(colors::white);
    m_tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    m_tableView->registerCell(CellID, [] { return new ZhanbanCell; });
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_refreshControl = new ui::RefreshControl(platform::bound(this, [this] { fetchPalletList(); }));
    m_tableView->setRefreshControl(m_refreshControl);
    layoutTable();

    m_rightBarButton = new ui::Button;
    m_rightBarButton->resize(50, 30);
    m_rightBarButton->setTitle(QStringLiteral("填单"));
    m_rightBarButton->setTitleColor(colors::systemBlue);
    m_rightBarButton->addTarget(this, &ZhanbanSendViewController::rightBarButtonClick);
    navigationItem().setRightItem(m_rightBarButton);

    m_refreshControl->beginRefreshing();
}

void ZhanbanSendViewController::viewWillAppear()
{
    if (m_data && !m_data->empty())
        return;
    // While the first load is still out this does nothing: a refresh runs once at a time.
    if (m_refreshControl)
        m_refreshControl->beginRefreshing();
}

void ZhanbanSendViewController::viewDidLayoutSubviews()
{
    layoutTable();
}

void ZhanbanSendViewController::layoutTable()
{
    const int width = view()->width() > 0 ? view()->width() : int(screenWidth());
    if (m_view1)
        m_view1->setGeometry(0, int(m_navyh), width, 1);
    if (m_tableView) {
        const double height = screenHeight() - navBarHeight() - m_navyh;
        m_tableView->setGeometry(0, int(m_navyh), width, int(height));
    }
}

void ZhanbanSendViewController::fetchPalletList()
{
    requestPalletList(
        platform::bound(this, [this](const std::vector<ZhanbanData>& list) { showList(list); }),
        platform::bound(this, [this](qint64 code, const QString& message) {
            if (m_refreshControl)
                m_refreshControl->endRefreshing();
            if (m_data)
                m_data->clear();
            if (m_tableView)
                m_tableView->reloadData();
            showRemoteLoginAlert(this, code, message);
        }));
}

void ZhanbanSendViewController::showList(const std::vector<ZhanbanData>& list)
{
    m_data = list;
    if (m_refreshControl)
        m_refreshControl->endRefreshing();
    if (m_tableView)
        m_tableView->reloadData();
}

void ZhanbanSendViewController::rightBarButtonClick()
{
    ui::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    auto* form = new ZhanbanShenqingViewController;
    form->navigationItem().setBackItemTitle(QStringLiteral("返回"));
    navigation->push(form);
}

int ZhanbanSendViewController::numberOfRows(ui::TableView&, int)
{
    return m_data ? int(m_data->size()) : 0;
}

ui::TableViewCell* ZhanbanSendViewController::cellForRow(ui::TableView& table, const ui::IndexPath& indexPath)
{
    auto* cell = static_cast<ZhanbanCell*>(table.dequeueReusableCell(CellID));
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    if (m_data && indexPath.row >= 0 && indexPath.row < int(m_data->size()))
        cell->setModel((*m_data)[std::size_t(indexPath.row)]);
    return cell;
}

std::optional<double> ZhanbanSendViewController::heightForRow(ui::TableView&, const ui::IndexPath&)
{
    return ZhanbanCell::rowHeight;
}

void ZhanbanSendViewController::didSelect(ui::TableView&, const ui::IndexPath& indexPath)
{
    ui::NavigationController* navigation = navigationController();
    if (!navigation || !m_data || indexPath.row < 0 || indexPath.row >= int(m_data->size()))
        return;
    auto* form = new ZhanbanShenqingViewController;
    form->setFormType(ZhanbanShenqingViewController::FormType::detail);
    form->setZhanbandetailmodel((*m_data)[std::size_t(indexPath.row)]);
    navigation->push(form);
}

} // namespace app
