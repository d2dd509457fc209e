#include "ScreenFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Transition.h"
#include "support/ManualClock.h"

#include <QLabel>
#include <QPointer>

using ui::NavigationController;
using ui::ViewController;

class NavigationTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        root = screen("A");
        nav = new NavigationController(root);
        window->setRootViewController(nav);
        takeLog();
    }
    LoggingScreen* root = nullptr;
    NavigationController* nav = nullptr;
};

TEST_F(NavigationTest, PushAndPopMoveTheAppearances)
{
    LoggingScreen* b = screen("B");
    nav->push(b);
    EXPECT_EQ(takeLog(), (QStringList{"A:willDisappear", "B:load", "B:willAppear", "A:didDisappear", "B:didAppear"}));
    EXPECT_EQ(b->navigationController(), nav);
    EXPECT_EQ(probes::topScreen(), b);

    QPointer<ViewController> popped(b);
    EXPECT_EQ(nav->pop(), b);
    EXPECT_EQ(takeLog(), (QStringList{"B:willDisappear", "A:willAppear", "B:didDisappear", "A:didAppear"}));
    // Once popped a screen is in no stack: a second "pop self" or a push from it does nothing.
    EXPECT_EQ(b->navigationController(), nullptr);
    EXPECT_FALSE(NavigationController::popSelf(b));
    EXPECT_EQ(nav->viewControllers(), (std::vector<ViewController*>{root}));
    probes::flushEvents();
    EXPECT_TRUE(popped.isNull());

    // The root is never popped.
    EXPECT_EQ(nav->pop(), nullptr);
    EXPECT_EQ(nav->topViewController(), root);
}

TEST_F(NavigationTest, PopSelfOnlyPopsTheTopScreen)
{
    LoggingScreen* b = screen("B");
    LoggingScreen* c = screen("C");
    nav->push(b);
    nav->push(c);
    EXPECT_FALSE(NavigationController::popSelf(b));
    EXPECT_EQ(nav->viewControllers().size(), 3u);
    EXPECT_TRUE(NavigationController::popSelf(c));
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_FALSE(NavigationController::popSelf(nullptr));
}

TEST_F(NavigationTest, PopToRootAndStackSurgery)
{
    LoggingScreen* b = screen("B");
    LoggingScreen* c = screen("C");
    LoggingScreen* d = screen("D");
    nav->push(b);
    nav->push(c);
    nav->push(d);
    takeLog();

    // Removing the screen below the top leaves the top showing, with no appearance change.
    nav->removeAt(int(nav->viewControllers().size()) - 2);
    EXPECT_EQ(nav->viewControllers(), (std::vector<ViewController*>{root, b, d}));
    EXPECT_EQ(c->navigationController(), nullptr);
    EXPECT_TRUE(takeLog().isEmpty());
    nav->removeAt(7);
    EXPECT_EQ(nav->viewControllers().size(), 3u);

    nav->popToRoot();
    EXPECT_EQ(nav->viewControllers(), (std::vector<ViewController*>{root}));
    EXPECT_EQ(takeLog(), (QStringList{"D:willDisappear", "A:willAppear", "D:didDisappear", "A:didAppear"}));
    EXPECT_EQ(b->navigationController(), nullptr);
}

TEST_F(NavigationTest, BarShowsTitleBackTitleFromBelowAndItems)
{
    root->navigationItem().setBackItemTitle(QStringLiteral("返回"));
    LoggingScreen* b = screen("B");
    nav->push(b);
    ui::NavigationBar* bar = nav->navigationBar();
    EXPECT_EQ(bar->titleText(), "B");
    ASSERT_FALSE(bar->backButton()->isHidden());
    EXPECT_EQ(bar->backButton()->title(), "返回");

    b->setTitle(QStringLiteral("详情"));
    EXPECT_EQ(bar->titleText(), "详情");

    // The back button pops.
    bar->backButton()->sendActions();
    EXPECT_EQ(nav->topViewController(), root);
    EXPECT_TRUE(bar->backButton()->isHidden());

    // Left items replace the back button; hidesBackButton removes it.
    LoggingScreen* c = screen("C");
    auto* left = new ui::Button;
    left->setTitle(QStringLiteral("关闭"));
    c->navigationItem().setLeftItem(left);
    nav->push(c);
    EXPECT_TRUE(bar->backButton()->isHidden());
    EXPECT_TRUE(left->isVisible());
    LoggingScreen* d = screen("D");
    d->navigationItem().setHidesBackButton(true);
    nav->push(d);
    EXPECT_TRUE(bar->backButton()->isHidden());
    EXPECT_FALSE(left->isVisible());

    // Right items: the first is the rightmost.
    auto* first = new ui::Button;
    auto* second = new ui::Button;
    first->setFixedSize(30, 30);
    second->setFixedSize(30, 30);
    d->navigationItem().setRightItems({first, second});
    EXPECT_GT(first->mapTo(bar, QPoint()).x(), second->mapTo(bar, QPoint()).x());
    EXPECT_LE(first->mapTo(bar, QPoint(30, 0)).x(), ui::Screen::width());
}

TEST_F(NavigationTest, SafeAreaFollowsTheBars)
{
    EXPECT_EQ(root->safeAreaInsets().top(), ui::Screen::topBarsHeight());
    EXPECT_EQ(root->safeAreaInsets().bottom(), 34);
    nav->setNavigationBarHidden(true);
    EXPECT_EQ(root->safeAreaInsets().top(), ui::Screen::statusBarHeight());
    nav->setNavigationBarHidden(false);
    nav->setNavigationBarTranslucent(false);
    EXPECT_EQ(root->view()->mapTo(window.get(), QPoint()).y(), ui::Screen::topBarsHeight());
    EXPECT_EQ(root->safeAreaInsets().top(), 0);
}

class TabBarTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        tabs = new ui::TabBarController;
        home = screen("Home");
        work = screen("Work");
        homeNav = new NavigationController(home);
        tabs->addTab(homeNav, QStringLiteral("首页"));
        tabs->addTab(new NavigationController(work), QStringLiteral("工作台"));
        window->setRootViewController(tabs);
        takeLog();
    }
    ui::TabBarController* tabs = nullptr;
    NavigationController* homeNav = nullptr;
    LoggingScreen* home = nullptr;
    LoggingScreen* work = nullptr;
};

TEST_F(TabBarTest, BarHidesWhileAScreenThatAskedIsPushed)
{
    EXPECT_FALSE(tabs->isTabBarHidden());
    EXPECT_EQ(home->safeAreaInsets().bottom(), ui::Screen::tabBarHeight() + 34);

    LoggingScreen* detail = screen("Detail");
    detail->setHidesBottomBarWhenPushed(true);
    homeNav->push(detail);
    EXPECT_TRUE(tabs->isTabBarHidden());
    EXPECT_FALSE(tabs->tabBar()->isVisible());
    // It stays hidden under a further screen that did not ask, until the asker is popped.
    LoggingScreen* more = screen("More");
    homeNav->push(more);
    EXPECT_TRUE(tabs->isTabBarHidden());
    homeNav->popTo(home);
    EXPECT_FALSE(tabs->isTabBarHidden());

    // The flag is read at push: set later, it changes nothing.
    LoggingScreen* late = screen("Late");
    homeNav->push(late);
    late->setHidesBottomBarWhenPushed(true);
    homeNav->pop();
    homeNav->push(screen("Other"));
    EXPECT_FALSE(tabs->isTabBarHidden());
}

TEST_F(TabBarTest, SwitchingTabsMovesTheAppearances)
{
    EXPECT_EQ(probes::topScreen(), home);
    tabs->setSelectedIndex(1);
    EXPECT_EQ(takeLog(), (QStringList{"Home:willDisappear", "Work:load", "Work:willAppear",
                                      "Home:didDisappear", "Work:didAppear"}));
    EXPECT_EQ(probes::topScreen(), work);
    EXPECT_EQ(work->tabBarController(), tabs);
    tabs->setSelectedIndex(5);
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_EQ(tabs->tabTitle(1), "工作台");
}

namespace {

// A screen whose main view is a plain table of numbered rows.
class ListScreen : public ViewController, public ui::TableViewDataSource {
public:
    ui::TableView* table = nullptr;
    int rows = 40;
    int numberOfRows(ui::TableView&, int) override { return rows; }
    ui::TableViewCell* cellForRow(ui::TableView& t, const ui::IndexPath& p) override
    {
        auto* cell = t.dequeueReusableCell(QStringLiteral("row"));
        if (!cell)
            cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, QStringLiteral("row"));
        cell->textLabel()->setText(QString::number(p.row));
        return cell;
    }

protected:
    QWidget* loadView() override
    {
        table = new ui::TableView(ui::TableView::Style::Plain);
        // Cells from a registered factory are the table's, and go with it.
        table->registerCell(QStringLiteral("row"), [] {
            return new ui::TableViewCell(ui::TableViewCell::Style::Default, QStringLiteral("row"));
        });
        table->setDataSource(this);
        return table;
    }
};

} // namespace

// A full-screen table under the translucent bar and over the tab bar: its first row shows
// below the bars, and scrolled to the end its last row shows above the tab bar.
TEST_F(TabBarTest, AFullScreenTableKeepsItsFirstAndLastRowsClearOfTheBars)
{
    auto* list = new ListScreen;
    homeNav->push(list);
    probes::flushEvents();
    ui::TableView* table = list->table;
    table->layoutIfNeeded();
    const int barsBottom = ui::Screen::topBarsHeight();
    const int tabBarTop = ui::Screen::height() - 34 - ui::Screen::tabBarHeight();
    auto inWindow = [&](const QRectF& row) { return row.translated(0, -table->contentOffset().y()); };
    EXPECT_EQ(inWindow(table->rectForRow({0, 0})).top(), barsBottom);

    table->setContentOffset({0, 1e9});
    EXPECT_EQ(inWindow(table->rectForRow({0, list->rows - 1})).bottom(), tabBarTop);

    // Hiding the navigation bar gives the room back, still with the first row at the top.
    table->setContentOffset({0, -1e9});
    homeNav->setNavigationBarHidden(true);
    EXPECT_EQ(inWindow(table->rectForRow({0, 0})).top(), ui::Screen::statusBarHeight());
}

// A list a little shorter than the room between the bars rests with its first row right below
// the bar too: laying it out before the bar's inset arrives must not leave it short of the top.
TEST_F(NavigationTest, AShortFullScreenTableRestsRightBelowTheBar)
{
    auto* list = new ListScreen;
    list->rows = 16;
    window->setRootViewController(new NavigationController(list));
    probes::flushEvents();
    ui::TableView* table = list->table;
    table->layoutIfNeeded();
    EXPECT_EQ(table->contentOffset().y(), -ui::Screen::topBarsHeight());
    EXPECT_EQ(table->rectForRow({0, 0}).top() - table->contentOffset().y(), ui::Screen::topBarsHeight());
}

namespace {

// A screen painted in one colour, to tell in a picture which screen shows where.
class ColourScreen : public ViewController {
public:
    explicit ColourScreen(QColor colour) : m_colour(colour) {}

protected:
    void viewDidLoad() override
    {
        QPalette palette = view()->palette();
        palette.setColor(QPalette::Window, m_colour);
        view()->setPalette(palette);
    }

private:
    QColor m_colour;
};

} // namespace

// An animated push slides the new screen in from the right on the manual clock; the stack and
// the appearances change at once, and a pop slides it back out.
TEST_F(NavigationTest, AnimatedPushSlidesTheNewScreenInOnTheMainQueueClock)
{
    ManualClock clock;
    auto* red = new ColourScreen(Qt::red);
    nav->push(red);
    EXPECT_EQ(nav->topViewController(), red);
    EXPECT_TRUE(red->isAppeared());
    ui::Transition* slide = ui::Transition::playing(red->view()->parentWidget());
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->kind(), ui::Transition::Kind::Push);

    auto colourAt = [&](int x) {
        const QImage shot = window->grab().toImage();
        const double ratio = shot.width() / double(window->width());
        return QColor(shot.pixel(int(x * ratio), int(400 * ratio)));
    };
    const int w = window->width();
    EXPECT_NE(colourAt(w - 5), QColor(Qt::red)) << "nothing has moved before the clock does";
    clock.advance(ui::Transition::duration / 4);
    EXPECT_EQ(colourAt(w - 5), QColor(Qt::red)) << "the new screen comes in from the right edge";
    EXPECT_NE(colourAt(5), QColor(Qt::red)) << "but has not reached the left edge yet";
    clock.advance(ui::Transition::duration);
    EXPECT_EQ(ui::Transition::playing(red->view()->parentWidget()), nullptr);
    EXPECT_EQ(colourAt(5), QColor(Qt::red));

    nav->pop();
    ASSERT_NE(ui::Transition::playing(root->view()->parentWidget()), nullptr);
    clock.advance(ui::Transition::duration / 4);
    EXPECT_EQ(colourAt(w - 5), QColor(Qt::red)) << "the popped screen leaves to the right";
    clock.advance(ui::Transition::duration);
    EXPECT_NE(colourAt(w - 5), QColor(Qt::red));

    // Unanimated changes play nothing.
    nav->push(new ColourScreen(Qt::blue), false);
    EXPECT_EQ(ui::Transition::playing(root->view()->parentWidget()), nullptr);
}
