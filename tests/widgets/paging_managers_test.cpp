/*
 * Exercises the two paging managers on a host of three pages. Each page is filled by a 375 x 600
 * scroll view with 2000 points of content, registered as the page's main scroll view.
 * AdvancedPagingManager keeps a 200-point header and the title bar above the current page through
 * content insets, and the tests check that the other pages are shifted to match.
 * SimplePagingManager puts the header in an outer table, whose scrolling hands over to the page's
 * list at a hover point. Each make advances the manual clock, since some of what the tests check
 * only shows once it moves.
 */
#include "paging_fixture.h"

#include "app/widgets/paging/AdvancedPagingManager.h"
#include "app/widgets/paging/PagingContentSize.h"
#include "app/widgets/paging/PagingScrollHook.h"
#include "app/widgets/paging/PagingTableView.h"
#include "app/widgets/paging/PagingViewControllerExtras.h"
#include "app/widgets/paging/SimplePagingManager.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ScrollView.h"
#include "support/ManualClock.h"

namespace {

using paging_test::PagerHost;
using paging_test::RecordingPage;

// Pages whose main scroll view fills them, 375 x 600 with 2000 points of content.
class PagingManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<PagerHost>();
        host->view()->resize(375, 600);
        for (int i = 0; i < 3; ++i) {
            auto* page = new RecordingPage;
            page->setParent(host.get());
            auto* list = new ui::ScrollView(page->view());
            list->setGeometry(0, 0, 375, 600);
            list->setContentSize({375, 2000});
            // Registering the list is how the managers find which scroll view of a page to inset
            // and follow.
            app::setPaging_scrollView(page, list);
            pages.push_back(page);
        }
    }
    std::vector<ui::ViewController*> vcs() const { return {pages.begin(), pages.end()}; }
    ui::ScrollView& list(int i) { return *app::paging_scrollView(pages[size_t(i)]); }
    double y(int i) { return list(i).contentOffset().y(); }

    ManualClock clock;
    std::unique_ptr<PagerHost> host;
    std::vector<ui::ViewController*> pages;
    const QStringList titles{"a", "b", "c"};
};

class AdvancedPagingManagerTest : public PagingManagerTest {
protected:
    app::AdvancedPagingManager* make()
    {
        auto* manager = new app::AdvancedPagingManager(
            QRectF(0, 0, 375, 600), vcs(), titles, host.get(), std::make_shared<app::PagingLayout>(), nullptr,
            [] {
                auto* header = new QWidget;
                header->resize(375, 200);
                return header;
            },
            host->view());
        // Deferred manager work runs only once the clock advances.
        clock.advance(0.01);
        return manager;
    }
};

TEST_F(AdvancedPagingManagerTest, HeaderAndTitleBarFollowTheCurrentPageAndTheOtherPagesKeepUp)
{
    auto* manager = make();
    EXPECT_EQ(manager->titleViewY(), 200);
    // The inset is the 200-point header plus the 44-point title bar, so a page at rest sits at
    // -244.
    EXPECT_EQ(list(0).contentInset().top(), 244);
    EXPECT_EQ(y(0), -244);
    manager->pageView()->addPage(1);
    clock.advance(0.01);
    // Page 1 gets the same inset once added. It is put at rest so its following can be traced from
    // -244.
    ASSERT_EQ(list(1).contentInset().top(), 244);
    list(1).setContentOffset({0, -244});

    struct Move { double to; double titleY; };
    // Up by 100; on past the hover point (the bar holds at 0); back down by 56.
    const std::vector<Move> moves = {{-144, 100}, {6, 0}, {-50, 6}};
    // Worked: -144 is 100 above rest, so the bar is at 200 - 100 = 100. At 6 the bar would be at
    // -50, but it holds at 0. At -50 the page is 194 from rest, which puts the bar at 6. Page 1
    // then sits at -144, -44 and -50.
    for (const Move& m : moves) {
        list(0).setContentOffset({0, m.to});
        EXPECT_EQ(manager->titleViewY(), m.titleY) << m.to;
        EXPECT_EQ(manager->headerViewY(), m.titleY - 200) << m.to;
        // The other page moved with the title bar, so it shows the same place under it.
        EXPECT_EQ(y(1), -244 + (200 - m.titleY)) << m.to;
        EXPECT_EQ(app::paging_upOffset(pages[1]), app::pagingOffsetText(y(1)));
        EXPECT_EQ(app::paging_upOffset(pages[0]), app::pagingOffsetText(m.to));
    }
    // Stored offsets are text with one decimal place.
    EXPECT_EQ(app::pagingOffsetText(-244), QStringLiteral("-244.0"));
}

TEST_F(AdvancedPagingManagerTest, ShortPagesAreKeptTallEnoughToScrollTheHeaderAway)
{
    auto* grid = new ui::CollectionView(pages[2]->view());
    grid->setGeometry(0, 0, 375, 600);
    app::setPaging_scrollView(pages[2], grid);
    make();
    list(0).setContentOffset({0, -144});
    // A collection view with no content of its own is kept 556 tall, its 600 height less the
    // 44-point bar, so it can still scroll the header out of view.
    EXPECT_EQ(grid->contentSize().height(), 556);
}

// The allowance is process-wide: any collection view, page or not, reports at least its
// height less the title bar once a manager has set it, and keeps doing so after the manager.
TEST_F(AdvancedPagingManagerTest, TheContentSizeAllowanceReachesEveryCollectionViewAndOutlivesTheManager)
{
    ui::CollectionView elsewhere;
    elsewhere.resize(375, 500);
    elsewhere.layoutIfNeeded();
    // The allowance is global, so it is saved here and restored at the end.
    const auto previous = app::paging_contentSizeAllowance();
    app::setPaging_contentSizeAllowance(std::nullopt);
    EXPECT_EQ(elsewhere.layout().contentSize().height(), 0) << "no allowance: the computed height";

    // The manager is deleted at once to show that the allowance it sets outlives it.
    delete make();
    EXPECT_EQ(app::paging_contentSizeAllowance(), app::PagingLayout().sliderHeight);
    EXPECT_EQ(elsewhere.layout().contentSize().height(), 500 - app::PagingLayout().sliderHeight);
    app::setPaging_contentSizeAllowance(previous);
}

TEST_F(AdvancedPagingManagerTest, TheDelegateHearsHowFarThePageHasScrolledFromRest)
{
    struct Recorder : app::AdvancedPagingScrollViewDelegate {
        std::vector<double> offsets;
        void paging_scrollViewOffsetY(double offsetY) override { offsets.push_back(offsetY); }
    } recorder;
    auto* manager = make();
    manager->setDelegate(&recorder);
    list(0).setContentOffset({0, -144});
    // Scrolled to -144 from rest at -244, the delegate hears 100.
    EXPECT_EQ(recorder.offsets, std::vector<double>{100});
}

class SimplePagingManagerTest : public PagingManagerTest {
protected:
    app::SimplePagingManager* make(bool hovered, double hoverY, double headerHeight)
    {
        auto layout = std::make_shared<app::PagingLayout>();
        // isHovered decides whether the title bar stays outside the header and hovers, or sits
        // inside it and scrolls away.
        layout->isHovered = hovered;
        auto* manager = new app::SimplePagingManager(QRectF(0, 0, 375, 600), vcs(), titles, host.get(), layout,
                                                     nullptr, host->view());
        manager->setHoverY(hoverY);
        manager->configHeaderView([headerHeight] {
            auto* header = new QWidget;
            // The header widget is sized up to whole points, while the manager is told the exact
            // height.
            header->resize(375, int(std::ceil(headerHeight)));
            return header;
        });
        manager->setPaging_headerHeight(headerHeight);
        clock.advance(0.001);
        return manager;
    }
    ui::ScrollView& table(app::SimplePagingManager* m) { return *m->tableView(); }
    double tableY(app::SimplePagingManager* m) { return table(m).contentOffset().y(); }
};

TEST_F(SimplePagingManagerTest, AHoveringBarLetsTheTableStopHoverYShortOfTheHeader)
{
    // The header keeps its whole points.
    auto* hovering = make(true, 64, 180.7);
    // 180.7 is cut to 180. The table stops at 180 - 64 = 116, so an offset of 150 is pulled back
    // to 116.
    EXPECT_EQ(hovering->kHeaderHeight(), 180);
    list(0).setContentOffset({0, 30});
    table(hovering).setContentOffset({0, 150});
    EXPECT_EQ(tableY(hovering), 116);
}

TEST_F(SimplePagingManagerTest, ABarThatDoesNotHoverScrollsAwayWithTheHeader)
{
    auto* inHeader = make(false, 64, 180.7);
    // Without hovering, the hover point is set to 0 and the header counts the 44-point bar: 180 +
    // 44 = 224 is the table's stop, with the bar at y 180 inside the header.
    EXPECT_EQ(inHeader->hoverY(), 0);
    EXPECT_EQ(inHeader->kHeaderHeight(), 224);
    // The title bar's place in the header is checked after another tick.
    clock.advance(0.001);
    EXPECT_EQ(inHeader->titleView()->parentWidget(), inHeader->headerView());
    EXPECT_EQ(inHeader->titleView()->y(), 180);
    list(0).setContentOffset({0, 30});
    table(inHeader).setContentOffset({0, 300});
    EXPECT_EQ(tableY(inHeader), 224);
}

TEST_F(SimplePagingManagerTest, TheTableScrollsUntilTheHoverPointThenThePageTakesOver)
{
    auto* manager = make(true, 64, 180); // P = 116

    // Header partly visible: a page scrolled up snaps back to its top and hides its indicator.
    table(manager).setContentOffset({0, 50});
    list(0).setContentOffset({0, 40});
    EXPECT_EQ(y(0), 0);
    EXPECT_FALSE(list(0).showsVerticalScrollIndicator());

    // At P the page scrolls.
    table(manager).setContentOffset({0, 116});
    list(0).setContentOffset({0, 30});
    EXPECT_EQ(y(0), 30);
    EXPECT_TRUE(list(0).showsVerticalScrollIndicator());
    // Once the page scrolls, it becomes the manager's content table view.
    EXPECT_EQ(manager->contentTableView(), &list(0));

    // Pulling down: the table holds at P until the page is back at its top.
    table(manager).setContentOffset({0, 100});
    EXPECT_EQ(tableY(manager), 116);
    list(0).setContentOffset({0, 0});
    table(manager).setContentOffset({0, 100});
    EXPECT_EQ(tableY(manager), 100);
}

TEST_F(SimplePagingManagerTest, PageDragsFreezeTheTableAndPageChangesAreReported)
{
    auto* manager = make(true, 0, 180);
    std::vector<int> selected;
    std::vector<int> refreshed;
    manager->didSelectIndexHandle([&](int index) { selected.push_back(index); });
    manager->refreshTableViewHandle([&](ui::ScrollView&, int index) { refreshed.push_back(index); });

    ui::ScrollView& pagesScroll = *manager->pageView()->scrollView();
    // A horizontal drag of the pages turns off the table's scrolling until that drag ends.
    manager->pageView()->willBeginDragging(pagesScroll);
    EXPECT_FALSE(table(manager).isScrollEnabled());
    manager->pageView()->didEndDragging(pagesScroll, true);
    EXPECT_TRUE(table(manager).isScrollEnabled());

    // Selection is reported at once, while the refresh handler only runs after the clock ticks.
    manager->scrollToIndexWithIndex(1);
    EXPECT_EQ(selected, std::vector<int>{1});
    EXPECT_TRUE(refreshed.empty());
    clock.advance(0.001);
    EXPECT_EQ(refreshed, std::vector<int>{1});
    EXPECT_EQ(manager->currentSelectIndex(), 1);

    // The page reached is followed too.
    table(manager).setContentOffset({0, 50});
    // Page 1's list is now the one snapped back while the table is short of the hover point.
    list(1).setContentOffset({0, 40});
    EXPECT_EQ(y(1), 0);
}

} // namespace
