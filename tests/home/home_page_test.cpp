/*
 * Drives HomeVIPController against the fixture's in-process server. The helpers build successful
 * notice and questionnaire replies. HomePageTest starts the three home lists on a "no data" answer
 * until a test replaces it. showHome then pushes a fresh controller. Tests wait with loaded and
 * filled before they read the view model, cells or headers. Section 0 holds the category grid, and
 * sections 1 to 3 hold head-office notices, company notices and questionnaires. The test's
 * ManualClock is advanced by hand to end refresh spinners, so their timing depends on the test and
 * not on wall time.
 */
#include "HomeFixture.h"

#include "app/home/FeaturePlaceholderViewController.h"
#include "app/home/GongzuoViewController.h"
#include "app/info/GongaoViewController.h"
#include "app/home/HomeVIPCell.h"
#include "app/home/HomeVIPController.h"
#include "app/home/HomeVipHeaderView.h"
#include "app/widgets/WebViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TabBarController.h"
#include "support/InputProbes.h"
#include "support/ManualClock.h"
#include "tableview/Finger.h"
#include "support/WaitProbes.h"

using app::Json;

namespace {

// Builds a successful list reply with count notices numbered from 1, each with a subject of prefix
// plus number and an address ending in that number. For example, notices(5, "总部") gives 总部1 to
// 总部5, and the second row's address ends "notice2".
Json notices(int count, const char* prefix)
{
    Json items = Json::array();
    for (int i = 1; i <= count; ++i)
        items.push_back({{"id", std::to_string(i)},
                         {"subject", std::string(prefix) + std::to_string(i)},
                         {"composedateforapp", "2026/12/01"},
                         {"url", "http://127.0.0.1:1/notice" + std::to_string(i)}});
    // Code 1 marks success here; the fixture's default answer uses code 0 with "无数据", which leaves
    // a section's model list unset.
    return {{"code", 1}, {"msg", "ok"}, {"checkitems", items}};
}

// Builds one complete questionnaire entry in which only project and url1 vary, because the other
// keys must be present with the expected types for the list to parse.
Json questionnaire(const char* project, const char* url1)
{
    return {{"applydate", "2026/12/01"}, {"id", "q"}, {"key", "k"}, {"project", project}, {"url1", url1}};
}

// Wraps already built entries in a successful reply's checkitems array.
Json questionnaires(const std::vector<Json>& entries)
{
    Json items = Json::array();
    for (const Json& entry : entries)
        items.push_back(entry);
    return {{"code", 1}, {"msg", "ok"}, {"checkitems", items}};
}

class HomePageTest : public HomeTest {
protected:
    void SetUp() override
    {
        // The base fixture has already pointed the app at this server and answered the version
        // query, so only the three list answers are set here.
        HomeTest::SetUp();
        // Nothing answers until a test says so.
        for (const char* p : {"/main/notesreceiveZbgg", "/main/notesreceiveGsgg", "/main/notesreceiveQuestion"})
            server.replyJson(path(p), {{"code", 0}, {"msg", "无数据"}});
    }
    // Stores the pushed controller in home, which every helper below dereferences, so it must be
    // called before any of them.
    app::HomeVIPController* showHome()
    {
        home = showInStack(new app::HomeVIPController);
        return home;
    }
    // Waits until every home request has been answered and the event loop has run their replies.
    bool loaded(int each = 1)
    {
        // Waits for each path to reach `each` requests, for example 2 after one refresh. The &&
        // stops at the first path that times out, so the later paths are not waited for.
        const bool answered = waitForRequest("/main/notesreceiveZbgg", each) && waitForRequest("/main/notesreceiveGsgg", each)
            && waitForRequest("/main/notesreceiveQuestion", each);
        // A request being answered does not mean its reply handler has run, so the event loop is
        // flushed repeatedly before any result is returned.
        for (int i = 0; i < 20; ++i)
            probes::flushEvents();
        return answered;
    }
    // Waits for the replies a test expects to have filled the model.
    bool filled(std::initializer_list<int> sections)
    {
        // Section 1 checks gongaos, 2 checks gsgongaos and 3 checks questions; any other number is
        // ignored, so filled({0}) is true at once.
        return probes::waitUntil([&] {
            const app::HomeVipViewModel* model = home->viewModel();
            for (int section : sections) {
                if ((section == 1 && !model->gongaos) || (section == 2 && !model->gsgongaos)
                    || (section == 3 && !model->questions))
                    return false;
            }
            return true;
        }, probes::kWaitCeilingMs);
    }
    QStringList rowTexts(int section)
    {
        ui::TableView* table = home->tableView();
        table->layoutIfNeeded();
        QStringList texts;
        for (int row = 0; row < 3; ++row) {
            auto* cell = qobject_cast<app::HomeVIPCell*>(table->cellForRow({section, row}));
            texts << (cell ? cell->subLabel()->text() : QStringLiteral("<none>"));
        }
        return texts;
    }
    app::HomeVipHeaderView* header(int section)
    {
        // The table is laid out first so header views exist; the cast gives nullptr for a section
        // without a HomeVipHeaderView.
        home->tableView()->layoutIfNeeded();
        return qobject_cast<app::HomeVipHeaderView*>(home->tableView()->headerView(section));
    }
    // Reads the top of home's navigation stack, so it requires showHome to have run.
    ui::ViewController* top() const { return home->navigationController()->topViewController(); }

    ManualClock clock;
    app::HomeVIPController* home = nullptr;
};

TEST_F(HomePageTest, TitleIsTheCompanyMarkedOnTheTestServer)
{
    struct Case {
        bool testServer;
        std::optional<QString> ou1;
        QString title;
    };
    // A test server appends the marker "(测试系统)" to ou1; without ou1 the title is empty on
    // production and only the marker on the test server.
    const Case cases[] = {
        {true, QStringLiteral("总公司"), QStringLiteral("总公司(测试系统)")},
        {false, QStringLiteral("总公司"), QStringLiteral("总公司")},
        {false, std::nullopt, QString()},
        {true, std::nullopt, QStringLiteral("(测试系统)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        c.testServer ? app::useTestServer() : app::useProductionServer();
        app::User::shared().setOu1(c.ou1);
        EXPECT_EQ(app::HomeVIPController::homeTitle(), c.title);
    }
    // Switching servers in the loop reset the base address, so it is pointed back at this server
    // before the page is shown.
    app::useProductionServer();
    app::setBaseURL(server.baseUrl().toString() + QStringLiteral("/NotesAPI"));
    app::User::shared().setOu1(QStringLiteral("分公司"));
    showHome();
    EXPECT_EQ(home->title(), QStringLiteral("分公司"));
    EXPECT_EQ(home->navigationItem().backItemTitle(), QStringLiteral("返回"));
}

TEST_F(HomePageTest, NewerBuildOnTheServerIsOfferedFromTheHomePage)
{
    // A successful version reply makes the page raise the update alert; the request must send
    // "ios" under the form key "verson", spelled as the code spells it.
    server.replyJson(path("/main/QueryVersion"),
                     {{"code", 1}, {"version", {{"v_title", "新版"}, {"v_number", 100000}, {"v_address", "https://dl.example/a"}}}});
    showHome();
    ASSERT_TRUE(probes::waitUntil([] { return probes::alertTitle() == QStringLiteral("更新提示"); }, probes::kWaitCeilingMs));
    EXPECT_EQ(server.requestsTo(path("/main/QueryVersion")).front().form().value(QStringLiteral("verson")),
              QStringLiteral("ios"));
    ASSERT_EQ(home->versions().size(), 1u);
    EXPECT_EQ(home->versions().front().v_number, 100000);
}

TEST_F(HomePageTest, TheTabScreenShowsTheRealHomePageAndWorkbench)
{
    ui::ViewController* screen = app::mainStoryboard().instantiate(QStringLiteral("TabbarViewController"));
    auto* tabs = qobject_cast<ui::TabBarController*>(screen);
    ASSERT_NE(tabs, nullptr);
    window->setRootViewController(tabs);
    probes::flushEvents();
    // Gives nullptr for a tab that is not a navigation stack or has an empty stack, so both checks
    // below fail cleanly instead of crashing.
    const auto rootOf = [&](int tab) {
        auto* stack = qobject_cast<ui::NavigationController*>(tabs->viewControllers().at(size_t(tab)));
        return stack && !stack->viewControllers().empty() ? stack->viewControllers().front() : nullptr;
    };
    EXPECT_NE(qobject_cast<app::HomeVIPController*>(rootOf(0)), nullptr);
    EXPECT_NE(qobject_cast<app::GongzuoViewController*>(rootOf(1)), nullptr);
}

TEST_F(HomePageTest, RequestsCarryTheirKeysAndEmptyTextForAbsentSessionFields)
{
    // Both hosts are read from Settings and are cleared at the end so that later tests see no
    // host.
    platform::Settings::shared().set(QStringLiteral("notes.document.host"), QStringLiteral("docs.example"));
    platform::Settings::shared().set(QStringLiteral("notes.questionnaire.host"), QStringLiteral("survey.example"));
    app::User::shared().setJobnumber(QStringLiteral("E001"));
    showHome();
    ASSERT_TRUE(loaded());
    // Only the listed keys besides what every request carries.
    const auto body = [&](const char* tail, std::initializer_list<const char*> keys) {
        const Json sent = server.requestsTo(path(tail)).front().json();
        Json picked = Json::object();
        for (const char* key : keys)
            picked[key] = sent.contains(key) ? sent[key] : Json("<absent>");
        return picked;
    };
    EXPECT_EQ(body("/main/notesreceiveZbgg", {"db", "db_vw", "server"}),
              Json({{"db", "APDB01/zbbbs/xZkxzb-ZkBBS.NSF"}, {"db_vw", "vw-ByZBComposeDateALLForAPP"},
                    {"server", "docs.example"}}));
    // When the session lacks cost center and company, the company list request sends them as empty
    // strings. It sends the job number and never sends db or server.
    EXPECT_EQ(body("/main/notesreceiveGsgg", {"empno", "db_vw", "costCenter", "companyString", "db", "server"}),
              Json({{"empno", "E001"}, {"db_vw", "vw-ByZBComposeDateALLForAPP"}, {"costCenter", ""},
                    {"companyString", ""}, {"db", "<absent>"}, {"server", "<absent>"}}));
    EXPECT_EQ(body("/main/notesreceiveQuestion", {"db", "db_vw", "server"}),
              Json({{"db", "APDB/report/Questionnaire.nsf"}, {"db_vw", "vw-ProjectByName1"},
                    {"server", "survey.example"}}));
    platform::Settings::shared().set(QStringLiteral("notes.document.host"), QString());
    platform::Settings::shared().set(QStringLiteral("notes.questionnaire.host"), QString());
}

TEST_F(HomePageTest, FullLoadShowsAtMostThreeRowsAndFailuresChangeNothing)
{
    // Five notices arrive but only three rows show. An empty company list still sets its model
    // list. The questionnaire reply is rejected as a whole.
    server.replyJson(path("/main/notesreceiveZbgg"), notices(5, "总部"));
    server.replyJson(path("/main/notesreceiveGsgg"), {{"code", 1}, {"checkitems", Json::array()}});
    // One questionnaire without its address fails the whole list.
    server.replyJson(path("/main/notesreceiveQuestion"),
                     {{"code", 1}, {"checkitems", {questionnaire("问卷", "http://q/a?x=1"), {{"project", "缺键"}}}}});
    showHome();
    ASSERT_TRUE(loaded());
    // Section 3 is left out because its model list stays unset after the rejected reply.
    ASSERT_TRUE(filled({1, 2}));
    app::HomeVipViewModel* model = home->viewModel();
    ASSERT_TRUE(model->categorys.has_value());
    // The category list always has eight entries, which matches indices 0 to 7 in the routing
    // test.
    EXPECT_EQ(model->categorys->size(), 8u);
    ASSERT_TRUE(model->gongaos.has_value());
    EXPECT_EQ(model->gongaos->size(), 5u);
    ASSERT_TRUE(model->gsgongaos.has_value());
    EXPECT_TRUE(model->gsgongaos->empty());
    EXPECT_FALSE(model->questions.has_value());
    EXPECT_EQ(rowTexts(1), QStringList({QStringLiteral("总部1"), QStringLiteral("总部2"), QStringLiteral("总部3")}));
    // An empty or unset list still lays out three cells, with empty text rather than no cells.
    EXPECT_EQ(rowTexts(2), QStringList({QString(), QString(), QString()}));
    EXPECT_EQ(rowTexts(3), QStringList({QString(), QString(), QString()}));

    // A blank row opens nothing; a filled one opens its page.
    home->didSelect(*home->tableView(), {3, 0});
    home->didSelect(*home->tableView(), {2, 0});
    EXPECT_EQ(top(), home);
    home->didSelect(*home->tableView(), {1, 1});
    auto* page = dynamic_cast<app::WebViewController*>(top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->url(), QStringLiteral("http://127.0.0.1:1/notice2"));
    EXPECT_TRUE(page->title().isEmpty());
}

TEST_F(HomePageTest, NoticeWithoutSubjectOrAddressShowsAnEmptyRow)
{
    // The first notice carries only an id; the second has a subject and an address that does not
    // parse as a URL.
    server.replyJson(path("/main/notesreceiveZbgg"),
                     {{"code", 1}, {"checkitems", {{{"id", "1"}}, {{"subject", "坏地址"}, {"url", "http://[bad"}}}}});
    showHome();
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(filled({1}));
    EXPECT_EQ(rowTexts(1), QStringList({QString(), QStringLiteral("坏地址"), QString()}));
    auto* first = qobject_cast<app::HomeVIPCell*>(home->tableView()->cellForRow({1, 0}));
    ASSERT_NE(first, nullptr);
    // A notice row keeps its icon even when it has no subject.
    EXPECT_EQ(first->imgStr(), QStringLiteral("sanjiao.png"));
    home->didSelect(*home->tableView(), {1, 0});
    auto* page = dynamic_cast<app::WebViewController*>(top());
    ASSERT_NE(page, nullptr);
    // A notice without an address still pushes the viewer, with an empty url rather than nothing.
    EXPECT_TRUE(page->url().isEmpty());
    // An address that does not convert is the viewer's to refuse.
    home->navigationController()->popToRoot(false);
    home->didSelect(*home->tableView(), {1, 1});
    ASSERT_NE(dynamic_cast<app::WebViewController*>(top()), nullptr);
    probes::flushEvents();
    // After the viewer handles the bad address and events run, the window's root view is still
    // visible.
    EXPECT_EQ(window->rootViewController()->view()->isVisible(), true);
}

TEST_F(HomePageTest, QuestionnaireAddressAppendsEncodedUserValues)
{
    struct Case {
        QString url1;
        QString username, ou1, ou2;
        QString address;
    };
    // Non-ASCII ou1 is percent-encoded as UTF-8. An address without '?' still gets '&' before the
    // parameters. The characters &, = and # in values are encoded so they stay inside their own
    // parameter. Absent fields give empty parameters.
    const Case cases[] = {
        {QStringLiteral("http://n/q.nsf?OpenForm&k=1"), QStringLiteral("zhang"), QStringLiteral("总公司"),
         QStringLiteral("IT"),
         QStringLiteral("http://n/q.nsf?OpenForm&k=1&username=zhang&ou1=%E6%80%BB%E5%85%AC%E5%8F%B8&ou2=IT")},
        // No query: nothing is added but the parameters.
        {QStringLiteral("http://n/q.nsf"), QStringLiteral("li"), QStringLiteral("A"), QStringLiteral("B"),
         QStringLiteral("http://n/q.nsf&username=li&ou1=A&ou2=B")},
        // Values can never add or change a parameter.
        {QStringLiteral("http://n/q?OpenForm"), QStringLiteral("a&username=boss"), QStringLiteral("x=y"),
         QStringLiteral("#frag"),
         QStringLiteral("http://n/q?OpenForm&username=a%26username%3Dboss&ou1=x%3Dy&ou2=%23frag")},
        {QStringLiteral("http://n/q?OpenForm"), QString(), QString(), QString(),
         QStringLiteral("http://n/q?OpenForm&username=&ou1=&ou2=")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        auto& user = app::User::shared();
        // An empty case string is set as an absent session field (nullopt), not as an empty value.
        user.setUsername(c.username.isEmpty() ? std::nullopt : std::optional<QString>(c.username));
        user.setOu1(c.ou1.isEmpty() ? std::nullopt : std::optional<QString>(c.ou1));
        user.setOu2(c.ou2.isEmpty() ? std::nullopt : std::optional<QString>(c.ou2));
        EXPECT_EQ(app::questionnaireAddress(c.url1), c.address);
    }
    // A tapped questionnaire row opens that address.
    server.replyJson(path("/main/notesreceiveQuestion"), questionnaires({questionnaire("年度调查", "http://n/q?OpenForm")}));
    showHome();
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(filled({3}));
    EXPECT_EQ(rowTexts(3).front(), QStringLiteral("年度调查"));
    home->didSelect(*home->tableView(), {3, 0});
    auto* page = dynamic_cast<app::WebViewController*>(top());
    ASSERT_NE(page, nullptr);
    // The user fields are still absent from the last case, so the opened address ends with three
    // empty parameters.
    EXPECT_EQ(page->url(), QStringLiteral("http://n/q?OpenForm&username=&ou1=&ou2="));
}

TEST_F(HomePageTest, CategoriesRouteByIndexOrOpenTheirAddress)
{
    struct Case {
        int index;
        QString title;       // of the feature placeholder
        bool hidesTabBar;
        int flag;            // 0: not set
    };
    // Indices 0 and 2 open the notice list with flags 1 and 2 and keep the tab bar. Every other
    // index opens a titled placeholder that hides the tab bar.
    const Case cases[] = {
        {0, QStringLiteral("总部公告"), false, 1}, {1, QStringLiteral("排班表"), true, 0},
        {2, QStringLiteral("公司公告"), false, 2}, {3, QStringLiteral("加班单"), true, 0},
        {4, QStringLiteral("薪资查询"), true, 0},  {5, QStringLiteral("出勤单"), true, 0},
        {6, QStringLiteral("考勤查询"), true, 0},  {7, QStringLiteral("请假单"), true, 0},
    };
    showHome();
    // The notice list is the real one: its kind and title go through its own setter.
    app::mainStoryboard().registerScreen(QStringLiteral("GongaoViewController"),
                                         [] { return new app::GongaoViewController; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // An empty address routes by index; the passed name "名称" is not used as the title, which
        // comes from the route.
        home->didSelectCategory(c.index, QString(), QStringLiteral("名称"));
        if (c.flag) {
            auto* list = dynamic_cast<app::GongaoViewController*>(top());
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->flag(), c.flag);
            EXPECT_EQ(list->titles(), c.title);
            EXPECT_EQ(list->hidesBottomBarWhenPushed(), c.hidesTabBar);
            home->navigationController()->popToRoot(false);
            continue;
        }
        auto* screen = dynamic_cast<app::FeaturePlaceholderViewController*>(top());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->title(), c.title);
        EXPECT_EQ(screen->hidesBottomBarWhenPushed(), c.hidesTabBar);
        home->navigationController()->popToRoot(false);
    }
    app::mainStoryboard().registerScreen(QStringLiteral("GongaoViewController"), nullptr);
    ui::Toast::clearRecord();
    // Indices past either end push nothing and show a toast saying the feature is not open.
    for (int outside : {8, -1}) {
        home->didSelectCategory(outside, QString(), QStringLiteral("名称"));
        EXPECT_EQ(top(), home);
        EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("此功能暂未开通"));
    }
    // A non-empty address takes precedence over the index: index 4 then opens a web page with that
    // address and the given name as its title.
    home->didSelectCategory(4, QStringLiteral("http://portal.example/pay"), QStringLiteral("薪资"));
    auto* page = dynamic_cast<app::WebViewController*>(top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->url(), QStringLiteral("http://portal.example/pay"));
    EXPECT_EQ(page->title(), QStringLiteral("薪资"));
}

TEST_F(HomePageTest, CategoryGridFillsColumnsFirst)
{
    showHome();
    ui::TableView* table = home->tableView();
    table->layoutIfNeeded();
    auto* cell = qobject_cast<app::HomeVipCategoriesCell*>(table->cellForRow({0, 0}));
    ASSERT_NE(cell, nullptr);
    ui::CollectionView* grid = cell->collectionView();
    grid->layoutIfNeeded();
    // Each tile is a quarter of the screen wide, so a grid height of about half the width means
    // two rows of four.
    const int side = int(app::screenWidth() / 4);
    EXPECT_NEAR(grid->height(), app::screenWidth() / 2, 1);
    struct Case {
        QPoint at;
        QString opens;
    };
    // Tiles fill by column: column c, row r is index 2c + r. Bottom-left is 0·2+1 = 1, second in
    // the top row is 1·2+0 = 2, and top-right is 3·2+0 = 6.
    const Case cases[] = {
        {{side / 2, side * 3 / 2}, QStringLiteral("排班表")},          // bottom-left: index 1
        {{side * 7 / 2, side / 2}, QStringLiteral("考勤查询")},        // top-right: index 6
        {{side * 3 / 2, side / 2}, QStringLiteral("公司公告")},        // second in the top row: 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opens.toStdString());
        // Taps land at tile centres, half a side into each tile.
        Finger(grid).tap(c.at);
        probes::flushEvents();
        ASSERT_NE(top(), home);
        EXPECT_EQ(top()->title(), c.opens);
        home->navigationController()->popToRoot(false);
        probes::flushEvents();
    }
}

TEST_F(HomePageTest, SectionRefreshSpinsUntilItsReplyAndReloadsOnlyItsList)
{
    server.replyJson(path("/main/notesreceiveQuestion"), questionnaires({questionnaire("旧问卷", "http://q")}));
    showHome();
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(filled({3}));
    app::HomeVipHeaderView* third = header(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->titleLabel()->text(), QStringLiteral("问卷调查"));
    EXPECT_FALSE(third->isRefreshing());

    // The refresh reply is delayed 300 ms and carries a new list. Tapping the more button must at
    // once hide the button and show the indicator.
    server.setDelay(path("/main/notesreceiveQuestion"), 300);
    server.replyJson(path("/main/notesreceiveQuestion"), questionnaires({questionnaire("新问卷", "http://q")}));
    probe::tap(third->moreBtn());
    EXPECT_TRUE(third->isRefreshing());
    EXPECT_TRUE(third->moreBtn()->isHidden());
    EXPECT_FALSE(third->indicator()->isHidden());
    // Two requests: the first load and this refresh.
    ASSERT_TRUE(waitForRequest("/main/notesreceiveQuestion", 2));
    ASSERT_TRUE(probes::waitUntil([&] { return home->viewModel()->questions->front().project == QStringLiteral("新问卷"); }, probes::kWaitCeilingMs));
    // The answer came at once on the test's clock: the spinner still shows for a moment.
    ASSERT_NE(header(3), nullptr);
    EXPECT_TRUE(header(3)->isRefreshing());
    // Advancing the manual clock 0.3 s ends the spinner. The header is looked up again rather than
    // reused, because reloads may hand out another view.
    clock.advance(0.3);
    app::HomeVipHeaderView* after = header(3);
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(after->isRefreshing());
    EXPECT_FALSE(after->moreBtn()->isHidden());
    ASSERT_FALSE(rowTexts(3).isEmpty());
    EXPECT_EQ(rowTexts(3).front(), QStringLiteral("新问卷"));
    // Refreshing the questionnaire section must not send new notice requests.
    EXPECT_EQ(countTo("/main/notesreceiveZbgg"), 1);
    EXPECT_EQ(countTo("/main/notesreceiveGsgg"), 1);
}

TEST_F(HomePageTest, EachReplyReloadsItsOwnSectionWhileAnotherRefreshes)
{
    server.replyJson(path("/main/notesreceiveZbgg"), notices(1, "总部"));
    // The company reply is delayed 400 ms. The head-office refresh then hangs, so section 1 keeps
    // spinning while the company reply reloads only section 2.
    server.setDelay(path("/main/notesreceiveGsgg"), 400);
    server.replyJson(path("/main/notesreceiveGsgg"), notices(2, "公司"));
    showHome();
    ASSERT_TRUE(filled({1}));
    server.hang(path("/main/notesreceiveZbgg"));
    app::HomeVipHeaderView* first = header(1);
    ASSERT_NE(first, nullptr);
    probe::tap(first->moreBtn());
    ASSERT_TRUE(filled({2}));
    probes::flushEvents();
    // Two company notices fill two rows and leave the third empty; section 1 keeps its earlier row
    // while its refresh is pending.
    EXPECT_EQ(rowTexts(2), QStringList({QStringLiteral("公司1"), QStringLiteral("公司2"), QString()}));
    EXPECT_EQ(rowTexts(1).front(), QStringLiteral("总部1"));
    ASSERT_NE(header(1), nullptr);
    EXPECT_TRUE(header(1)->isRefreshing());
}

TEST_F(HomePageTest, FailedOrMistypedRefreshEndsTheSpinnerAndKeepsTheRows)
{
    server.replyJson(path("/main/notesreceiveGsgg"), notices(2, "公司"));
    server.replyJson(path("/main/notesreceiveQuestion"), questionnaires({questionnaire("问卷", "http://q")}));
    showHome();
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(filled({2, 3}));
    struct Case {
        int section;
        const char* path;
        std::function<void()> breakIt;
    };
    // Three failures are tried: a dropped company connection, a questionnaire whose id is a number
    // instead of a string, and a reply without checkitems. Each must stop the spinner and leave
    // the rows as they were.
    const Case cases[] = {
        {2, "/main/notesreceiveGsgg", [&] { server.hangUp(path("/main/notesreceiveGsgg")); }},
        {3, "/main/notesreceiveQuestion", [&] {
             server.replyJson(path("/main/notesreceiveQuestion"),
                              {{"code", 1}, {"checkitems", {{{"applydate", "x"}, {"id", 7}, {"key", "k"},
                                                             {"project", "坏"}, {"url1", "u"}}}}});
         }},
        {3, "/main/notesreceiveQuestion", [&] {
             server.replyJson(path("/main/notesreceiveQuestion"), {{"code", 1}, {"msg", "no list"}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QStringList before = rowTexts(c.section);
        // Earlier requests are counted so the wait expects exactly one more, from this tap.
        const int sent = countTo(c.path);
        c.breakIt();
        app::HomeVipHeaderView* view = header(c.section);
        ASSERT_NE(view, nullptr);
        probe::tap(view->moreBtn());
        EXPECT_TRUE(view->isRefreshing());
        ASSERT_TRUE(waitForRequest(c.path, sent + 1));
        ASSERT_TRUE(probes::waitUntil([&] {
            // The clock moves 50 ms per poll so a delayed spinner end can come due; the header is
            // looked up anew each time.
            clock.advance(0.05);
            return header(c.section) && !header(c.section)->isRefreshing();
        }, probes::kWaitCeilingMs));
        EXPECT_FALSE(header(c.section)->moreBtn()->isHidden());
        EXPECT_EQ(rowTexts(c.section), before);
    }
}

// Slow replies that would show something -- a newer build's offer and the notices -- show it
// while the home page is up, and nothing once it has been replaced.
TEST_F(HomePageTest, ReplyAfterTheHomePageWasReplacedChangesNothing)
{
    // Runs once with the page replaced and once kept; requests and toasts are cleared so each
    // round sees only its own.
    for (const bool replaced : {true, false}) {
        SCOPED_TRACE(replaced ? "replaced" : "kept");
        server.clearRequests();
        ui::Toast::clearRecord();
        server.replyJson(path("/main/QueryVersion"),
                         {{"code", 1}, {"version", {{"v_title", "新版"}, {"v_number", 100000}, {"v_address", "https://dl.example/a"}}}});
        server.setDelay(path("/main/QueryVersion"), 300);
        server.setDelay(path("/main/notesreceiveZbgg"), 300);
        server.replyJson(path("/main/notesreceiveZbgg"), notices(3, "迟到"));
        showHome();
        // The QPointer turns null once the controller is deleted, which shows the replaced stack
        // released it.
        QPointer<app::HomeVIPController> weak(home);
        ASSERT_TRUE(waitForRequest("/main/QueryVersion"));
        ASSERT_TRUE(waitForRequest("/main/notesreceiveZbgg"));
        ui::ViewController* other = nullptr;
        if (replaced) {
            // Signing out replaces the whole stack.
            other = new ui::ViewController;
            window->setRootViewController(other);
            probes::flushEvents();
            EXPECT_TRUE(probes::waitUntil([&] { return weak.isNull(); }));
        }
        // Both slow replies land (or are dropped with the page) before anything is looked at.
        ASSERT_TRUE(probes::waitForReplies());
        probes::flushEvents();
        // The update alert must appear exactly when the page was kept.
        EXPECT_EQ(probes::alertTitle() == QStringLiteral("更新提示"), !replaced);
        if (replaced) {
            EXPECT_EQ(probes::presentedAlert(), nullptr);
            EXPECT_EQ(window->rootViewController(), other);
            EXPECT_TRUE(ui::Toast::messages().isEmpty());
        } else {
            ASSERT_TRUE(filled({1}));
            ASSERT_FALSE(rowTexts(1).isEmpty());
            EXPECT_EQ(rowTexts(1).first(), QStringLiteral("迟到1"));
        }
    }
}

TEST_F(HomePageTest, HeadersTakeTheirSectionAnewAndKeepATitleWhenGivenNone)
{
    // On a standalone header, a nullopt title leaves the previous one in place, and each
    // sendActions runs the more callback once.
    app::HomeVipHeaderView view;
    view.setTitStr(QStringLiteral("总部公告"));
    view.setTitStr(std::nullopt);
    EXPECT_EQ(view.titleLabel()->text(), QStringLiteral("总部公告"));
    int runs = 0;
    view.headerMoreBtnClick = [&] { ++runs; };
    view.moreBtn()->sendActions();
    EXPECT_EQ(runs, 1);

    showHome();
    ui::TableView* table = home->tableView();
    const QStringList titles = {QStringLiteral("总部公告"), QStringLiteral("公司公告"), QStringLiteral("问卷调查")};
    // Two reload rounds check that reused headers take their own section's title again; section 0,
    // the grid, has no header.
    for (int round = 0; round < 2; ++round) {
        table->reloadData();
        table->layoutIfNeeded();
        for (int section = 1; section <= 3; ++section) {
            app::HomeVipHeaderView* shown = header(section);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->titleLabel()->text(), titles[section - 1]);
        }
    }
    EXPECT_EQ(header(0), nullptr);
}

} // namespace
