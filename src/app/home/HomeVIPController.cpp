/*
 * Drives the home page's single grouped table from HomeVipViewModel. viewDidLoad builds the table,
 * sets the title, asks for the app version and connects the model's updataBlock to sectionUpdated
 * before loadHomeData starts fetching. The categories section is one HomeVipCategoriesCell, and
 * each list section shows kPreviewRows rows, leaving rows blank when the model holds fewer
 * entries. A header button calls refreshHomeSection, which records the section and the tap time.
 * The model's refresh reply then passes through sectionUpdated and finishRefresh, which keep the
 * spinner visible for at least kMinimumSpin. Taps on rows and category buttons push web pages or
 * feature screens.
 */
#include "app/home/HomeVIPController.h"

#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/core/Server.h"
#include "app/core/Toasts.h"
#include "app/core/User.h"
#include "app/home/FeatureScreens.h"
#include "app/home/HomeVIPCell.h"
#include "app/home/HomeVipHeaderView.h"
#include "app/widgets/WebViewController.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"

#include <QUrl>

namespace app {

namespace {

// Each list section always has this many rows, whatever the model holds; missing entries become
// blank rows.
constexpr int kPreviewRows = 3;

struct ListSection {
    const char* title;
    const char* icon;
};
// viewForHeader indexes this table by section - 1, so its order must follow the headquarters,
// company and questionnaire sections.
const ListSection kListSections[] = {
    {"总部公告", "gongao.png"},
    {"公司公告", "gsgonggao.png"},
    {"问卷调查", "wenjuan.png"},
};

// The entry of a list for a row, or null for a blank row.
template <class T>
const T* entryAt(const std::optional<std::vector<T>>& list, int row)
{
    // Covers both an unloaded list and a row past the end: row 2 of a two-entry list fails 2 >= 2
    // and yields null.
    if (!list || row < 0 || row >= int(list->size()))
        return nullptr;
    return &(*list)[size_t(row)];
}

} // namespace

HomeVIPController::HomeVIPController(QObject* parent)
    : HomeBaseViewController(parent)
{
}

// A QPointer whose footer was already destroyed reads as null, and deleting null does nothing.
HomeVIPController::~HomeVIPController()
{
    // The footers are the page's own, not the table's.
    for (const QPointer<QWidget>& footer : m_footers)
        delete footer.data();
}

QString HomeVIPController::homeTitle()
{
    const User::Text& company = User::shared().ou1();
    // On the test server the suffix is added even when the company name is empty, so the title is
    // never empty there.
    if (isTestServer())
        return company.value_or(QString()) + QStringLiteral("(测试系统)");
    return company.value_or(QString());
}

ui::TableView* HomeVIPController::tableView()
{
    // The table is created without a parent on first use; viewDidLoad then moves it into the
    // page's view. Every identifier that cellForRow and viewForHeader dequeue is registered here,
    // which is what lets them cast the dequeued views.
    if (!m_tableView) {
        m_tableView = new ui::TableView(ui::TableView::Style::Grouped);
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
        m_tableView->setBackgroundColor(colors::white);
        m_tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
        m_tableView->setShowsVerticalScrollIndicator(false);
        m_tableView->setShowsHorizontalScrollIndicator(false);
        m_tableView->registerHeaderFooterView(HomeVipHeaderViewID, [] { return new HomeVipHeaderView; });
        m_tableView->registerHeaderFooterView(HomeVipFooterViewID, [] { return new HomeVipFooterView; });
        // The identifier is captured by value, so each factory call builds a cell carrying that
        // reuse identifier.
        m_tableView->registerCell(HomeVIPCellID, [id = HomeVIPCellID] { return new HomeVIPCell(id); });
        m_tableView->registerCell(HomeVipCategoriesCellID,
                                  [id = HomeVipCategoriesCellID] { return new HomeVipCategoriesCell(id); });
    }
    return m_tableView;
}

HomeVipViewModel* HomeVIPController::viewModel()
{
    // Parented to the controller, so Qt destroys it together with the page.
    if (!m_viewModel)
        m_viewModel = new HomeVipViewModel(this);
    return m_viewModel;
}

void HomeVIPController::viewDidLoad()
{
    HomeBaseViewController::viewDidLoad();
    tableView()->setParent(view());
    tableView()->show();

    const QString title = homeTitle();
    if (!title.isEmpty())
        setTitle(title);
    navigationItem().setBackItemTitle(QStringLiteral("返回"));

    // A failed version query is only logged; a successful one goes to checkAppVersion through a
    // callback bound to this page.
    queryVersion(
        QStringLiteral("ios"), platform::bound(this, [this](const Version& version) { checkAppVersion(version); }),
        [](qint64, const QString& message) { platform::log::info(message); });

    // The block must be in place before loadHomeData runs, or the first replies would not reach
    // sectionUpdated.
    viewModel()->updataBlock = platform::bound(
        this, [this](int section, HomeVipViewModel::Load load) { sectionUpdated(section, load); });
    viewModel()->loadHomeData();
}

void HomeVIPController::viewDidLayoutSubviews()
{
    // The table starts under the navigation bar and ends at the tab bar.
    const QMargins safe = safeAreaInsets();
    // For an 800 px view with insets of 44 at the top and 34 at the bottom, the table spans y 44
    // and is 800 - 44 - 34 = 722 px high. The comparison skips setGeometry when nothing changed.
    const QRect area = view()->rect().adjusted(0, safe.top(), 0, -safe.bottom());
    if (m_tableView->geometry() != area)
        m_tableView->setGeometry(area);
}

void HomeVIPController::checkAppVersion(const Version& version)
{
    // Hands the page's m_versions list and the app's build number to the shared version check.
    app::checkAppVersion(this, m_versions, version, platform::AppInfo::buildNumber());
}

void HomeVIPController::sectionUpdated(int section, HomeVipViewModel::Load load)
{
    // Returns early when the table was never built or has been destroyed.
    if (!m_tableView)
        return;
    // Only the refresh's own answer ends its spinner; a reply of the first load that arrives
    // meanwhile just shows its rows.
    if (load == HomeVipViewModel::Load::Refresh && m_refreshing.count(section) > 0) {
        // A reply faster than the eye still shows the spinner for a moment: the user sees that
        // the list was fetched again.
        const double shown = platform::Clock::current().now() - m_refreshStarted[section];
        // If a tap at t = 10.0 is answered at 10.1, shown is 0.1 and finishRefresh runs 0.2 s
        // later; an answer at 10.5 finishes at once. A refresh reply for a section already removed
        // from m_refreshing falls through to a plain reload.
        if (shown < kMinimumSpin) {
            // Because the delayed call runs later, finishRefresh checks the table and m_refreshing
            // again before acting.
            platform::MainQueue::main().runAfter(kMinimumSpin - shown, [this, section] { finishRefresh(section); }, this);
            return;
        }
        finishRefresh(section);
        return;
    }
    m_tableView->reloadSections({section});
}

void HomeVIPController::finishRefresh(int section)
{
    // erase returns 0 when the section is no longer refreshing, so a second reply or a leftover
    // timer neither reloads again nor touches the spinner.
    if (!m_tableView || m_refreshing.erase(section) == 0)
        return;
    m_tableView->reloadSections({section}, ui::TableView::RowAnimation::Left);
    // The header may be off screen; then the cast yields null and viewForHeader restores the state
    // from m_refreshing when the header is shown again.
    if (auto* header = qobject_cast<HomeVipHeaderView*>(m_tableView->headerView(section)))
        header->setRefreshing(false);
}

void HomeVIPController::refreshHomeSection(int section, HomeVipHeaderView* header)
{
    // The categories section and any index outside the three lists are ignored.
    if (section < kHeadquartersSection || section > kQuestionnaireSection)
        return;
    m_refreshing.insert(section);
    // Tapping again during a refresh overwrites the start time, so the minimum spin counts from
    // the latest tap.
    m_refreshStarted[section] = platform::Clock::current().now();
    if (header)
        header->setRefreshing(true);
    switch (section) {
    case kHeadquartersSection:
        viewModel()->loadHeadquartersNotices(HomeVipViewModel::Load::Refresh);
        break;
    case kCompanySection:
        viewModel()->loadCompanyNotices();
        break;
    default:
        viewModel()->loadQuestionnaires(HomeVipViewModel::Load::Refresh);
        break;
    }
}

// Four sections: the categories row plus three lists. This count has to match the four slots of
// m_footers.
int HomeVIPController::numberOfSections(ui::TableView&)
{
    return 4;
}

int HomeVIPController::numberOfRows(ui::TableView&, int section)
{
    return section == kCategoriesSection ? 1 : kPreviewRows;
}

ui::TableViewCell* HomeVIPController::cellForRow(ui::TableView& table, const ui::IndexPath& indexPath)
{
    HomeVipViewModel* model = viewModel();
    if (indexPath.section == kCategoriesSection) {
        // static_cast relies on tableView() having registered this identifier with a
        // HomeVipCategoriesCell factory.
        auto* cell = static_cast<HomeVipCategoriesCell*>(table.dequeueReusableCell(HomeVipCategoriesCellID));
        cell->setCategoryBtnModel(model->categorys);
        cell->setDelegate(this);
        cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        // The grid is reloaded so it shows the list just handed in.
        cell->collectionView()->reloadData();
        return cell;
    }
    auto* cell = static_cast<HomeVIPCell*>(table.dequeueReusableCell(HomeVIPCellID));
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    const int row = indexPath.row;
    const std::optional<QString> bullet = QStringLiteral("sanjiao.png");
    bool filled = false;
    if (indexPath.section == kHeadquartersSection) {
        const Gongao* notice = entryAt(model->gongaos, row);
        cell->setCategoryContentsModel(notice ? std::optional<Gongao>(*notice) : std::nullopt);
        filled = notice != nullptr;
    } else if (indexPath.section == kCompanySection) {
        const GsGongao* notice = entryAt(model->gsgongaos, row);
        cell->setGsgonggaoContentsModel(notice ? std::optional<GsGongao>(*notice) : std::nullopt);
        filled = notice != nullptr;
    } else {
        const Question* question = entryAt(model->questions, row);
        cell->setQuestionContentsModel(question ? std::optional<Question>(*question) : std::nullopt);
        filled = question != nullptr;
    }
    // Only rows with an entry get the bullet, so blank rows show neither text nor bullet.
    cell->setImgStr(filled ? bullet : std::nullopt);
    return cell;
}

std::optional<double> HomeVIPController::heightForRow(ui::TableView&, const ui::IndexPath& indexPath)
{
    // The categories row holds two grid rows, each screenWidth/4 high: on a 400 px screen the row
    // is 200 high and each item 100 by 100.
    return indexPath.section == kCategoriesSection ? screenWidth() * 0.5 : 30.0;
}

std::optional<double> HomeVIPController::heightForHeader(ui::TableView&, int section)
{
    // A zero height hides the categories header, and viewForHeader returns null for that section.
    return section == kCategoriesSection ? 0.0 : 30.0;
}

std::optional<double> HomeVIPController::heightForFooter(ui::TableView&, int section)
{
    return section == kQuestionnaireSection ? 20.0 : 10.0;
}

QWidget* HomeVIPController::viewForHeader(ui::TableView& table, int section)
{
    if (section < kHeadquartersSection || section > kQuestionnaireSection)
        return nullptr;
    // The cast gives null if the dequeued view is not a HomeVipHeaderView, and then no header is
    // shown.
    auto* header = qobject_cast<HomeVipHeaderView*>(table.dequeueReusableHeaderFooterView(HomeVipHeaderViewID));
    if (!header)
        return nullptr;
    // A reused header takes this section's title, icon, callback and refresh state.
    const ListSection& list = kListSections[section - 1];
    header->setTitStr(QString::fromUtf8(list.title));
    header->setImgStr(QString::fromLatin1(list.icon));
    // The callback holds the header weakly; if the header is gone, refreshHomeSection receives
    // null and still reloads, just without a spinner. Because a reused header gets a new callback
    // each time, it always refreshes the section it currently shows.
    QPointer<HomeVipHeaderView> weakHeader(header);
    header->headerMoreBtnClick = platform::bound(this, [this, section, weakHeader] {
        refreshHomeSection(section, weakHeader);
    });
    header->setRefreshing(m_refreshing.count(section) > 0);
    return header;
}

QWidget* HomeVIPController::viewForFooter(ui::TableView&, int section)
{
    if (section < 0 || section > kQuestionnaireSection)
        return nullptr;
    // Each section's footer is made once and kept, so later calls return the same widget.
    if (m_footers.size() < 4)
        m_footers.resize(4);
    QPointer<QWidget>& footer = m_footers[size_t(section)];
    if (!footer) {
        // Created without a parent and deleted by the destructor; the filled background colours
        // the gap between groups.
        footer = new QWidget;
        footer->setAutoFillBackground(true);
        QPalette palette = footer->palette();
        palette.setColor(QPalette::Window, colors::background);
        footer->setPalette(palette);
    }
    return footer;
}

void HomeVIPController::pushWebPage(const QString& url, const QString& title)
{
    ui::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    auto* page = new WebViewController(url);
    // Rows call with the default null string and leave WebViewController's own title in place; an
    // explicitly empty title is still set.
    if (!title.isNull())
        page->setTitle(title);
    navigation->push(page, true);
}

void HomeVIPController::didSelect(ui::TableView& table, const ui::IndexPath& indexPath)
{
    table.deselectRow(indexPath, false);
    HomeVipViewModel* model = viewModel();
    switch (indexPath.section) {
    case kHeadquartersSection:
        // Blank rows yield null, so tapping them does nothing; a notice without an address opens
        // an empty one.
        if (const Gongao* notice = entryAt(model->gongaos, indexPath.row))
            pushWebPage(notice->url.value_or(QString()));
        break;
    case kCompanySection:
        if (const GsGongao* notice = entryAt(model->gsgongaos, indexPath.row))
            pushWebPage(notice->url.value_or(QString()));
        break;
    case kQuestionnaireSection:
        if (const Question* question = entryAt(model->questions, indexPath.row))
            pushWebPage(app::questionnaireAddress(question->url1));
        break;
    default:
        break;
    }
}

void HomeVIPController::didSelectCategory(int index, const QString& url, const QString& name)
{
    // An entry's own address takes priority over the built-in screen for that index.
    if (!url.isEmpty()) {
        pushWebPage(url, name);
        return;
    }
    // The index is the grid item number, not the on-screen position: because the grid flows in
    // columns, index 1 is the first button of the bottom row. Indexes 0 and 2 open notice lists of
    // types 1 and 2, and any index past 7 shows a toast instead.
    switch (index) {
    case 0:
        openFeature(this, noticeListScreen(1, QStringLiteral("总部公告")));
        break;
    case 1:
        openFeature(this, featureScreen(QStringLiteral("ScheduleViewController")));
        break;
    case 2:
        openFeature(this, noticeListScreen(2, QStringLiteral("公司公告")));
        break;
    case 3:
        openFeature(this, featureScreen(QStringLiteral("JiabanViewController")));
        break;
    case 4:
        openFeature(this, featureScreen(QStringLiteral("SalaryInfoViewController")));
        break;
    case 5:
        openFeature(this, featureScreen(QStringLiteral("ChuqingSendViewController")));
        break;
    case 6:
        openFeature(this, featureScreen(QStringLiteral("KaoqingViewController")));
        break;
    case 7:
        openFeature(this, featureScreen(QStringLiteral("QingjiaSendViewController")));
        break;
    default:
        showToast(this, QStringLiteral("此功能暂未开通"));
        break;
    }
}

} // namespace app
