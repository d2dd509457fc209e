/*
 * Fixture helpers for form list tests. SetUp registers the form screen and serves the list path
 * from replies, keyed by the posted key. Tests fill replies with setRows before showing the pager,
 * then use openTab, pull and tapRow, which wait for refreshing to end and flush events so later
 * checks see a settled list.
 */
#include "FormListCases.h"

#include "app/account/AccountScreens.h"
#include "app/core/GlobalConstants.h"
#include "app/formlist/FormListCell.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tableview/Finger.h"
#include "support/WaitProbes.h"

namespace formlist {

void FormListCases::SetUp()
{
    SignedInScreenTest::SetUp();
    app::registerAccountScreens();
    app::mainStoryboard().registerScreen(kind().formScreen, kind().makeRecordingForm);
    server.handle(listPath(), [this](const support::RecordedRequest& request) {
        const QString key = request.form().value(QStringLiteral("key"));
        // An unknown key gets code 1 with an empty checkitems array, so tabs without rows still
        // load.
        Json reply = replies.count(key) ? replies[key] : Json{{"code", 1}, {"checkitems", Json::array()}};
        return support::TestReply{200, QByteArray::fromStdString(reply.dump()), {}};
    });
}

void FormListCases::setRows(const char* key, const std::vector<const char*>& numbers, const char* db)
{
    Json rows = Json::array();
    for (const char* number : numbers)
        rows.push_back(kind().row(number));
    // Rows are built by the current kind; the reply also carries db and server values.
    replies[QString::fromLatin1(key)] = {{"code", 1}, {"checkitems", rows}, {"db", db}, {"server", "s1"}};
}

int FormListCases::listLoads(const char* key) const
{
    int n = 0;
    for (const auto& r : server.requestsTo(listPath()))
        n += r.form().value(QStringLiteral("key")) == QLatin1String(key);
    return n;
}

app::FormPagerViewController* FormListCases::showPager()
{
    pager = kind().makePager();
    // A new navigation controller with the pager at its root replaces whatever the window showed.
    window->setRootViewController(new ui::NavigationController(pager));
    probes::flushEvents();
    return pager;
}

app::FormListViewController* FormListCases::list(int tab)
{
    // Assumes tab is in range; at() throws otherwise, and the cast gives null for a screen that is
    // not a form list.
    return dynamic_cast<app::FormListViewController*>(pager->viewControllers().at(size_t(tab)));
}

bool FormListCases::settled(app::FormListViewController* shown)
{
    // True once the refresh control stops, or false after the shared ceiling.
    return probes::waitUntil([&] { return !shown->refreshControl()->isRefreshing(); }, probes::kWaitCeilingMs);
}

void FormListCases::pull(app::FormListViewController* shown)
{
    shown->refreshControl()->beginRefreshing();
    EXPECT_TRUE(settled(shown));
    probes::flushEvents();
}

app::FormListViewController* FormListCases::openTab(int tab)
{
    pager->selectTab(tab);
    auto* shown = list(tab);
    EXPECT_TRUE(settled(shown));
    probes::flushEvents();
    return shown;
}

void FormListCases::tapRow(app::FormListViewController* shown, int rowIndex)
{
    QWidget* cell = shown->tableView()->cellForRow({0, rowIndex});
    ASSERT_NE(cell, nullptr);
    // Taps 40, 10 inside the cell, mapped to window coordinates for the simulated finger.
    Finger(window.get()).tap(cell->mapTo(window.get(), QPoint(40, 10)));
    probes::flushEvents();
}

ui::Button* FormListCases::voidButton(app::FormListViewController* shown, int rowIndex)
{
    auto* cell = dynamic_cast<app::FormListCell*>(shown->tableView()->cellForRow({0, rowIndex}));
    // Null when no cell is shown at that row or it is not a FormListCell.
    return cell ? cell->bohuibutton() : nullptr;
}

} // namespace formlist
