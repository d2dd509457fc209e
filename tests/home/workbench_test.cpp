/*
 * Drives the workbench screen, whose table shows cards of square feature tiles; each tile has a
 * code that openWorkbenchItem turns into a pushed screen. HomeTest supplies the navigation stack
 * and the fake server, and SetUp puts a fresh workbench at the root, so depth() is 1 before any
 * tap. Screens come from the process-wide main storyboard. A registered factory yields the real
 * screen; otherwise these tests see a placeholder titled for the feature. Any test that registers
 * a factory therefore unregisters it before it ends.
 */
#include "HomeFixture.h"

#include "app/home/FeaturePlaceholderViewController.h"
#include "app/home/GongzuoViewController.h"
#include "app/info/GongaoViewController.h"
#include "tableview/Finger.h"

#include <QTest>

namespace {

// A feature screen that has landed: registered under its class name.
class SalaryInfoViewController : public ui::ViewController {
    Q_OBJECT
};

// A screen registered under an identifier that names another class.
class SomethingElse : public ui::ViewController {
    Q_OBJECT
};

class WorkbenchTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        // The workbench is shown inside a navigation stack, which top() and depth() read through
        // it.
        workbench = showInStack(new app::GongzuoViewController);
    }
    ui::ViewController* top() const { return workbench->navigationController()->topViewController(); }
    // 1 means only the workbench is on the stack.
    int depth() const { return int(workbench->navigationController()->viewControllers().size()); }

    app::GongzuoViewController* workbench = nullptr;
};

TEST_F(WorkbenchTest, CardsGrowToShowEveryTileAndEndInARule)
{
    ui::TableView* table = workbench->tableView();
    table->layoutIfNeeded();
    // Tiles are square, four to a line across the screen width, so a card of n lines has a grid n
    // * width / 4 tall. For example, a 360-wide screen gives 90 per tile and 180 for a two-line
    // card.
    const double side = app::screenWidth() / 4;
    // Tile lines in each of the four cards, in row order.
    const int lines[] = {2, 2, 1, 1};
    ASSERT_EQ(table->numberOfRows(0), 4);
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        // Scrolling each card to the top first makes cellForRow return a laid-out cell even for
        // rows below the visible area.
        table->scrollToRow({0, row}, ui::TableView::ScrollPosition::Top, false);
        table->layoutIfNeeded();
        auto* card = qobject_cast<app::MyTableViewCell*>(table->cellForRow({0, row}));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->titleLabel()->text(), workbench->books()[size_t(row)].title);
        EXPECT_DOUBLE_EQ(card->collectionViewHeight(), lines[row] * side);
        EXPECT_GE(card->height(), int(lines[row] * side));
        // Widget heights are integers, so a fractional grid height rounds up. With a side of
        // 93.75, two lines give 187.5 and a 188-pixel grid.
        EXPECT_EQ(card->collectionView()->height(), int(std::ceil(lines[row] * side)));
        // The rule closes the card along its bottom edge.
        EXPECT_EQ(card->bottomRule()->geometry(), QRect(0, card->height() - 1, card->width(), 1));
        EXPECT_TRUE(card->bottomRule()->isVisibleTo(card));
    }
}

TEST_F(WorkbenchTest, EveryCodeOpensItsScreenWithItsSettings)
{
    struct Case {
        const char* code;
        QString title;
        bool hidesTabBar;
        QVariant flag;
        QVariant pageflagc;
    };
    // 101 and 105 open the real notice list with flag 1 or 2. Every other code here opens a
    // placeholder, and only 208 sets pageflagc, to the text "2".
    const Case cases[] = {
        {"101", QStringLiteral("总部公告"), false, 1, {}},
        {"105", QStringLiteral("公司公告"), false, 2, {}},
        {"102", QStringLiteral("薪资查询"), true, {}, {}},
        {"103", QStringLiteral("问卷调查"), false, {}, {}},
        {"104", QStringLiteral("会议管理"), true, {}, {}},
        {"106", QStringLiteral("取样记录"), true, {}, {}},
        {"107", QStringLiteral("栈板管理"), true, {}, {}},
        {"109", QStringLiteral("考勤查询"), true, {}, {}},
        {"110", QStringLiteral("培训记录"), true, {}, {}},
        {"201", QStringLiteral("请假单"), true, {}, {}},
        {"203", QStringLiteral("加班单"), true, {}, {}},
        {"204", QStringLiteral("出勤单"), true, {}, {}},
        {"205", QStringLiteral("出差单"), true, {}, {}},
        {"206", QStringLiteral("出差延期单"), true, {}, {}},
        {"207", QStringLiteral("排班表"), true, {}, {}},
        {"208", QStringLiteral("通讯录"), false, {}, QStringLiteral("2")},
        {"209", QStringLiteral("员工资料"), true, {}, {}},
        {"301", QStringLiteral("公务派车"), true, {}, {}},
        {"302", QStringLiteral("订票核定单"), true, {}, {}},
        {"303", QStringLiteral("规章制度"), true, {}, {}},
        {"401", QStringLiteral("切送电"), true, {}, {}},
    };
    // The notice list is the real one: its kind and title go through its own setter.
    app::mainStoryboard().registerScreen(QStringLiteral("GongaoViewController"),
                                         [] { return new app::GongaoViewController; });
    // The notice list loads as soon as it is pushed. Both notice endpoints get an empty successful
    // reply so no error toast breaks the final no-toast check.
    for (const char* notices : {"/main/notesreceiveZbgg", "/main/notesreceiveGsgg"})
        server.replyJson(QStringLiteral("/NotesAPI") + QLatin1String(notices),
                         {{"code", 1}, {"checkitems", nlohmann::json::array()}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        workbench->openWorkbenchItem(QString::fromLatin1(c.code));
        // A valid flag marks the notice cases; both titles() and title() must carry the feature's
        // title.
        if (c.flag.isValid()) {
            auto* list = dynamic_cast<app::GongaoViewController*>(top());
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->flag(), c.flag.toInt());
            EXPECT_EQ(list->titles(), c.title);
            EXPECT_EQ(list->title(), c.title);
            EXPECT_EQ(list->hidesBottomBarWhenPushed(), c.hidesTabBar);
            // Popping back to the root between cases keeps top() pointing at the screen the next
            // code opens.
            workbench->navigationController()->popToRoot(false);
            continue;
        }
        auto* screen = dynamic_cast<app::FeaturePlaceholderViewController*>(top());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->title(), c.title);
        // view() builds the placeholder's view before its notice label is read.
        screen->view();
        ASSERT_NE(screen->notice(), nullptr);
        EXPECT_TRUE(screen->notice()->text().contains(QStringLiteral("暂未开放")));
        EXPECT_EQ(screen->hidesBottomBarWhenPushed(), c.hidesTabBar);
        EXPECT_EQ(screen->property("pageflagc"), c.pageflagc);
        workbench->navigationController()->popToRoot(false);
    }
    // nullptr removes the factory, so later tests get the placeholder again.
    app::mainStoryboard().registerScreen(QStringLiteral("GongaoViewController"), nullptr);
    // Flushing lets any toast queued by the pushes be recorded before the check.
    probes::flushEvents();
    EXPECT_TRUE(ui::Toast::messages().isEmpty());
}

TEST_F(WorkbenchTest, BlankTilesDoNothingAndUnknownCodesSaySo)
{
    // Blank tiles: nothing is pushed and no toast appears.
    for (const char* code : {"402", "403", "404", "304"}) {
        workbench->openWorkbenchItem(QString::fromLatin1(code));
        EXPECT_EQ(depth(), 1) << code;
    }
    EXPECT_TRUE(ui::Toast::messages().isEmpty());
    // Codes with no route, including a non-number and the empty text, each push nothing and show
    // the not-yet-open toast. Clearing the record first makes lastMessage belong to this code.
    for (const char* code : {"108", "202", "abc", ""}) {
        ui::Toast::clearRecord();
        workbench->openWorkbenchItem(QString::fromLatin1(code));
        EXPECT_EQ(depth(), 1) << code;
        EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("此功能暂未开通")) << code;
    }
}

TEST_F(WorkbenchTest, LandedScreensOpenAndAScreenOfAnotherClassOpensNothing)
{
    // A factory registered under the feature's class name is used, and the screen still hides the
    // tab bar.
    app::mainStoryboard().registerScreen(QStringLiteral("SalaryInfoViewController"),
                                         [] { return new SalaryInfoViewController; });
    // Code 109's identifier is registered with a factory for a different class. The workbench then
    // pushes nothing and shows no toast, as the lines below check.
    app::mainStoryboard().registerScreen(QStringLiteral("KaoqingViewController"), [] { return new SomethingElse; });
    workbench->openWorkbenchItem(QStringLiteral("102"));
    EXPECT_NE(dynamic_cast<SalaryInfoViewController*>(top()), nullptr);
    EXPECT_TRUE(top()->hidesBottomBarWhenPushed());
    workbench->navigationController()->popToRoot(false);
    workbench->openWorkbenchItem(QStringLiteral("109"));
    EXPECT_EQ(depth(), 1);
    EXPECT_TRUE(ui::Toast::messages().isEmpty());
    // The registrations live in the process-wide storyboard: leave it as other tests expect.
    app::mainStoryboard().registerScreen(QStringLiteral("SalaryInfoViewController"), nullptr);
    app::mainStoryboard().registerScreen(QStringLiteral("KaoqingViewController"), nullptr);
}

TEST_F(WorkbenchTest, ATappedTileOpensItsFeatureEachTime)
{
    ui::TableView* table = workbench->tableView();
    table->layoutIfNeeded();
    // Row 1 is the second card; the fourth tile of its first line is the leave request.
    auto* card = qobject_cast<app::MyTableViewCell*>(table->cellForRow({0, 1}));
    ASSERT_NE(card, nullptr);
    ui::CollectionView* grid = card->collectionView();
    grid->layoutIfNeeded();
    // The tile side is truncated to whole pixels so the tap lands inside the intended tile.
    const int side = int(app::screenWidth() / 4);
    // "请假": the fourth tile of the first line of "人事管理".
    for (int tap = 1; tap <= 2; ++tap) {
        // x is 3.5 sides, the centre of the fourth column, and y is half a side, the first line.
        // With a side of 90, the tap lands at (315, 45).
        Finger(grid).tap({side * 7 / 2, side / 2});
        probes::flushEvents();
        // Each tap pushes one more screen, so the second tap shows the tile still works after its
        // first use.
        EXPECT_EQ(depth(), 1 + tap);
        EXPECT_EQ(top()->title(), QStringLiteral("请假单"));
    }
}

} // namespace

#include "workbench_test.moc"
