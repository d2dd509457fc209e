/*
 * Checks the page view on its own. Pages lie side by side, 375 points apart, under a 44-point
 * title bar. The tests cover which page counts as current, lazy adding of pages as they are
 * reached, and appearance events reaching only the shown page. They also cover the single-page
 * mode a manager uses, and inputs with no pages or with more pages than titles.
 */
#include "paging_fixture.h"

#include "app/widgets/paging/PagingViewControllerExtras.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ScrollView.h"
#include "tableview/Finger.h"
#include "support/WaitProbes.h"

#include <QPointer>
#include <QTest>

namespace {

using paging_test::PagingFixture;
using paging_test::RecordingPage;

class PagingPageViewTest : public PagingFixture {};

TEST_F(PagingPageViewTest, PagesLieSideBySideBelowTheTitleBar)
{
    auto* pager = makePager(3);
    // Three pages of 375 give 1125 points of width, with no vertical content.
    EXPECT_EQ(pager->scrollView()->contentSize(), QSizeF(1125, 0));
    EXPECT_EQ(pager->scrollView()->geometry(), QRect(0, 0, 375, 600));
    EXPECT_EQ(pager->pageTitleView()->parentWidget(), pager);
    EXPECT_TRUE(pager->pageTitleView()->isVisibleTo(pager));
    EXPECT_EQ(pager->pageTitleView()->geometry(), QRect(0, 0, 375, 44));

    // Only page 0 at start; the others when first reached.
    EXPECT_TRUE(isChild(0));
    EXPECT_FALSE(isChild(1));
    EXPECT_FALSE(isChild(2));
    pager->addPage(2);
    // Page 2 goes at 2 x 375 = 750, below the 44-point bar.
    EXPECT_EQ(pages[2]->view()->geometry(), QRect(750, 44, 375, 600));
    EXPECT_EQ(pages[2]->view()->parentWidget(), pager->scrollView()->contentView());

    // Adding a page twice keeps one child.
    pager->addPage(2);
    // Pages 0 and 2 are the host's only children.
    EXPECT_EQ(host->childViewControllers().size(), 2u);
}

TEST_F(PagingPageViewTest, TheCurrentPageIsMoreThanHalfVisible)
{
    auto* pager = makePager(3);
    // The switch is at half a page, 187.5: 187 stays on page 0 and 188 is page 1. The same holds
    // at 562.5, between pages 1 and 2.
    const std::vector<std::pair<double, int>> cases = {{0, 0},     {187, 0}, {188, 1}, {375, 1},
                                                       {562, 1}, {563, 2}, {750, 2}};
    for (const auto& [x, page] : cases) {
        pager->scrollView()->setContentOffset({x, 0});
        EXPECT_EQ(pager->currentPageIndex(), page) << "offset " << x;
    }
}

TEST_F(PagingPageViewTest, ASwipeTurnsThePageAndAddsIt)
{
    auto* pager = makePager(3);
    host->view()->show();
    std::vector<int> selected;
    pager->didSelectIndexBlock = [&](app::PagingView&, int index) { selected.push_back(index); };
    std::vector<int> added;
    pager->addChildVcBlock = [&](int index, ui::ViewController*) { added.push_back(index); };

    Finger finger(host->view());
    // A 260-point leftward drag is past half a page. The scroll settles on page 1, and only that
    // page is added.
    finger.drag({300, 300}, {40, 300});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pager->scrollView()->isDecelerating(); }, probes::kWaitCeilingMs));
    EXPECT_EQ(pager->scrollView()->contentOffset(), QPointF(375, 0));
    EXPECT_EQ(selected, std::vector<int>{1});
    EXPECT_EQ(added, std::vector<int>{1});
    EXPECT_EQ(pager->pageTitleView()->paging_currentIndex(), 1);
    EXPECT_FALSE(isChild(2));
}

TEST_F(PagingPageViewTest, OnlyTheCurrentPageAppears)
{
    auto* pager = makePager(3);
    host->appear();
    EXPECT_EQ(pages[0]->appeared, 1);

    // A page change is an appearance of the new page and a disappearance of the old one.
    pager->scrollToIndexWithIndex(2);
    EXPECT_EQ(pages[0]->disappeared, 1);
    EXPECT_EQ(pages[2]->appeared, 1);
    EXPECT_EQ(pages[1]->appeared, 0);

    // The host's own appearances reach the current page only.
    host->disappear();
    host->appear();
    EXPECT_EQ(pages[2]->disappeared, 1);
    EXPECT_EQ(pages[2]->appeared, 2);
    EXPECT_EQ(pages[0]->appeared, 1);
    EXPECT_EQ(pages[0]->disappeared, 1);

    // While the host is away a page change shows nothing; the page appears with the host.
    host->disappear();
    pager->scrollToIndexWithIndex(1);
    EXPECT_EQ(pages[1]->appeared, 0);
    host->appear();
    EXPECT_EQ(pages[1]->appeared, 1);
    EXPECT_EQ(pages[2]->appeared, 2);
}

TEST_F(PagingPageViewTest, UnderAManagerThePageViewLeavesTitleBarAndFirstPageAlone)
{
    auto layout = std::make_shared<app::PagingLayout>();
    // In single-page mode the title bar is hidden, page 0 is not added, and pages start at y 0
    // instead of 44.
    layout->isSinglePageView = true;
    auto* pager = makePager(2, layout);
    EXPECT_FALSE(pager->pageTitleView()->isVisibleTo(pager));
    EXPECT_FALSE(isChild(0));
    pager->addPage(1);
    EXPECT_EQ(pages[1]->view()->geometry(), QRect(375, 0, 375, 600));
}

TEST_F(PagingPageViewTest, APageScrollViewIsShortenedByTheTitleBarInside)
{
    auto* pager = makePager(2);
    auto* list = new ui::ScrollView(pages[1]->view());
    list->setGeometry(0, 0, 375, 600);
    app::setPaging_scrollView(pages[1], list);
    pager->addPage(1);
    // 600 less the 44-point bar gives 556.
    EXPECT_EQ(list->height(), 556);
}

TEST_F(PagingPageViewTest, EmptyOrMismatchedListsShowWhatTheyCan)
{
    auto* empty = makePager(0);
    // With no pages, these calls change nothing and the index stays 0.
    empty->addPage(0);
    empty->scrollToIndexWithIndex(0);
    EXPECT_EQ(empty->currentPageIndex(), 0);
    EXPECT_TRUE(host->childViewControllers().empty());
    delete empty;

    QStringList lines;
    platform::log::setSink([&](const QString& line) { lines << line; });
    // Three pages with two titles: the extra page is dropped and the mismatch is logged.
    auto* pager = makePager(3, nullptr, {QStringLiteral("a"), QStringLiteral("b")});
    platform::log::setSink({});
    EXPECT_TRUE(lines.contains(QStringLiteral("控制器数量和标题数量不一致")));
    EXPECT_EQ(pager->viewControllers().size(), 2u);

    // A page without a title, handed over without an owner, is not left to nobody.
    auto* untitled = new ui::ViewController;
    QPointer<ui::ViewController> dropped(untitled);
    std::vector<ui::ViewController*> vcs{new ui::ViewController, untitled};
    auto* second = new app::PagingView(QRectF(0, 0, 375, 600), host.get(), vcs, {QStringLiteral("a")},
                                       nullptr, nullptr, host->view());
    // The QPointer going null shows the untitled page was deleted.
    EXPECT_TRUE(dropped.isNull());
    EXPECT_EQ(second->viewControllers().size(), 1u);
    // The first pager's two kept pages give 750 points of width.
    EXPECT_EQ(pager->scrollView()->contentSize().width(), 750);
}

} // namespace
