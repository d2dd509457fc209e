/*
 * Checks the title bar above the pages. It covers how titles are measured and laid out, how the
 * selected title is scaled to 1.2 and coloured red, and how a drag blends scale, colour and
 * underline between neighbouring titles. Taps and selection from code move the pages. These are
 * checked against drags in progress, animated scrolls, out-of-range indexes and a strip wider than
 * the screen. Most tests build the bar through makePager, so the bar and the page scroll view are
 * wired together.
 */
#include "paging_fixture.h"

#include "platform/foundation/Log.h"
#include "platform/ui/ScrollView.h"
#include "tableview/Finger.h"
#include "support/WaitProbes.h"

#include <QTest>

#include <cmath>

namespace {

using app::PagingLayout;
using app::PagingTitleView;
using paging_test::PagingFixture;

class PagingTitleBarTest : public PagingFixture {
protected:
    app::PagingTitleButton& button(int i) { return *bar()->paging_buttons()[size_t(i)]; }
    PagingTitleView* bar() { return host->pager->pageTitleView(); }
    ui::ScrollView& pageScroll() { return *host->pager->scrollView(); }
    // A drag that started at `start` and has reached `x`.
    void dragTo(double start, double x)
    {
        pageScroll().setContentOffset({start, 0});
        host->pager->willBeginDragging(pageScroll());
        pageScroll().setContentOffset({x, 0});
    }
    std::vector<int> selected;
    void recordSelections()
    {
        host->pager->didSelectIndexBlock = [this](app::PagingView&, int index) { selected.push_back(index); };
    }
};

// Red separates the selected title's red from the others' black, so it measures the blend.
double red(const app::PagingTitleButton& b) { return b.titleColor().redF(); }

TEST_F(PagingTitleBarTest, TitlesAreMeasuredAndTheStripFitsThem)
{
    struct Case {
        const char* name;
        QStringList titles;
        bool isAverage;
        double sliderWidth;
        std::vector<double> widths;
        std::vector<double> xs;
        double contentWidth;
        double stripWidth;
        QRectF line; // x and width; y and height are the layout's
    };
    // Worked from the measured case: titles start at 10, with 30 between them and 10 after the
    // last. That gives x = 10, 10 + 20 + 30 = 60 and 60 + 60 + 30 = 150, and a width of 150 + 40 +
    // 10 = 200; the strip shrinks to that width. The average case splits 375 - 20 - 90 = 265 over
    // four titles, 66.25 each.
    const double follow = PagingLayout::followTitleSliderWidth;
    const std::vector<Case> cases = {
        // An empty title gets 60 points; the line follows the enlarged first title.
        {"measured", {"ab", "", "abcd"}, false, follow, {20, 60, 40}, {10, 60, 150}, 200, 200, {8, 0, 24, 0}},
        {"average", {"a", "b", "c", "d"}, true, follow, {66.25, 66.25, 66.25, 66.25},
         {10, 106.25, 202.5, 298.75}, 375, 375, {10, 0, 66.25, 0}},
        {"fixed line", {"abcd", "ab"}, false, 30, {40, 20}, {10, 80}, 110, 110, {15, 0, 30, 0}},
    };
    // The line is centred on the first title. Its 20 points scaled by 1.2 make 24, centred on 20,
    // which gives x 8. A fixed 30-point line under the 40-point title at 10 gives x 15.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto layout = std::make_shared<PagingLayout>();
        layout->isAverage = c.isAverage;
        layout->sliderWidth = c.sliderWidth;
        PagingTitleView titleBar(QRectF(0, 0, 375, 44), c.titles, layout);
        titleBar.installDefaultSubviews();
        EXPECT_EQ(titleBar.paging_textWidths(), c.widths);
        EXPECT_EQ(titleBar.paging_lineWidths(), c.widths);
        ASSERT_EQ(titleBar.paging_buttons().size(), c.xs.size());
        for (size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_DOUBLE_EQ(titleBar.paging_buttons()[i]->baseFrame().x(), c.xs[i]) << i;
            EXPECT_EQ(titleBar.paging_buttons()[i]->baseFrame().height(), 42);
        }
        EXPECT_DOUBLE_EQ(titleBar.sliderScrollView()->contentSize().width(), c.contentWidth);
        EXPECT_EQ(titleBar.sliderScrollView()->width(), c.stripWidth);
        EXPECT_DOUBLE_EQ(titleBar.sliderLineFrame().x(), c.line.x());
        EXPECT_DOUBLE_EQ(titleBar.sliderLineFrame().width(), c.line.width());
        // The line's y and height come from the layout, not from the titles.
        EXPECT_DOUBLE_EQ(titleBar.sliderLineFrame().y(), 41.5);
        EXPECT_DOUBLE_EQ(titleBar.sliderLineFrame().height(), 2);
        EXPECT_DOUBLE_EQ(titleBar.paging_buttons()[0]->scale(), 1.2);
        EXPECT_EQ(titleBar.paging_buttons()[0]->titleColor(), QColor(255, 0, 0));
        EXPECT_EQ(titleBar.paging_buttons()[1]->titleColor(), QColor(0, 0, 0));
    }
}

TEST_F(PagingTitleBarTest, DraggingBlendsScaleColourAndLineBetweenNeighbours)
{
    makePager(3);
    recordSelections();

    // Halfway from page 0 to page 1: both titles at 1.1, both colours the midpoint.
    dragTo(0, 187.5);
    // Scale is 1 plus 0.2 times a title's share of the selection, so a share of 0.5 gives 1.1.
    EXPECT_DOUBLE_EQ(button(0).scale(), 1.1);
    EXPECT_DOUBLE_EQ(button(1).scale(), 1.1);
    EXPECT_NEAR(red(button(0)), 0.5, 1e-3);
    EXPECT_NEAR(red(button(1)), 0.5, 1e-3);
    // Line: from title 0 (x 9, width 22) halfway to title 1 (x 59), a quarter point left.
    EXPECT_DOUBLE_EQ(bar()->sliderLineFrame().width(), 22);
    EXPECT_DOUBLE_EQ(bar()->sliderLineFrame().x(), 33.75);
    // 187.5 is the middle: page 1 counts as current and is reported once.
    EXPECT_EQ(selected, std::vector<int>{1});

    // Back from page 1 towards page 0: title 1 is the source, t = 1 - 0.75.
    dragTo(375, 281.25);
    EXPECT_DOUBLE_EQ(button(1).scale(), 1.15);
    EXPECT_DOUBLE_EQ(button(0).scale(), 1.05);
    EXPECT_NEAR(red(button(0)), 0.25, 1e-3);
    EXPECT_NEAR(red(button(1)), 0.75, 1e-3);
}

TEST_F(PagingTitleBarTest, OffsetsPastEitherEndKeepTheLineUnderTheEndTitles)
{
    makePager(3);
    // A page scroll view allowed past the ends, as a bounce would carry it.
    ui::ScrollView wide;
    wide.resize(375, 600);
    wide.setContentSize({3000, 0});
    wide.setContentInset(QMarginsF(400, 0, 0, 0));
    const std::vector<std::pair<double, int>> cases = {{900, 2}, {-100, 0}};
    for (const auto& [x, title] : cases) {
        wide.setContentOffset({0, 0});
        bar()->paging_scrollViewWillBeginDragging(wide);
        wide.setContentOffset({x, 0});
        bar()->paging_scrollViewDidScroll(wide);
        const QRectF under = button(title).frame();
        // The line tracks the end title's scaled frame, shifted a quarter point as in the halfway
        // drag.
        EXPECT_NEAR(bar()->sliderLineFrame().x(), under.x() - 0.25, 0.2) << x;
        EXPECT_NEAR(bar()->sliderLineFrame().width(), under.width(), 0.2) << x;
    }
}

TEST_F(PagingTitleBarTest, ATapSwitchesPagesAndAddsOnlyTheTappedPage)
{
    makePager(3);
    host->view()->show();
    recordSelections();

    // Without click animation the tap jumps straight to 750, so page 1 is never reached and is not
    // added.
    button(2).sendActions();
    EXPECT_EQ(pageScroll().contentOffset(), QPointF(750, 0));
    EXPECT_EQ(selected, std::vector<int>{2});
    EXPECT_EQ(bar()->paging_currentIndex(), 2);
    EXPECT_TRUE(isChild(0));
    EXPECT_FALSE(isChild(1));
    EXPECT_TRUE(isChild(2));
    EXPECT_DOUBLE_EQ(button(2).scale(), 1.2);
    EXPECT_DOUBLE_EQ(button(0).scale(), 1);
    EXPECT_EQ(button(2).titleColor(), QColor(255, 0, 0));
    EXPECT_EQ(button(0).titleColor(), QColor(0, 0, 0));
    EXPECT_DOUBLE_EQ(bar()->sliderLineFrame().x(), button(2).frame().x());

    // The selected title again: nothing.
    button(2).sendActions();
    EXPECT_EQ(selected, std::vector<int>{2});

    // Any title while the pages are being dragged: nothing.
    Finger finger(host->view());
    finger.press({200, 300});
    finger.move({190, 300});
    finger.move({180, 300});
    ASSERT_TRUE(pageScroll().isDragging());
    // The offset is read mid-drag, so the check shows the tap moved nothing.
    const QPointF during = pageScroll().contentOffset();
    button(0).sendActions();
    EXPECT_EQ(pageScroll().contentOffset(), during);
    EXPECT_EQ(bar()->paging_currentIndex(), 2);
    finger.release({180, 300});
}

TEST_F(PagingTitleBarTest, AnAnimatedTapSettlesTheTitlesWhenTheScrollEnds)
{
    makePager(3);
    recordSelections();
    host->pager->setIsClickScrollAnimation(true);
    EXPECT_TRUE(bar()->isClickScrollAnimation());

    button(1).sendActions();
    // With animation, selection is reported only after the scroll ends, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !selected.empty(); }, probes::kWaitCeilingMs));
    EXPECT_EQ(selected, std::vector<int>{1});
    EXPECT_EQ(pageScroll().contentOffset(), QPointF(375, 0));
    EXPECT_TRUE(isChild(1));
    EXPECT_DOUBLE_EQ(button(1).scale(), 1.2);
    EXPECT_DOUBLE_EQ(button(0).scale(), 1);
    EXPECT_EQ(button(1).titleColor(), QColor(255, 0, 0));
    EXPECT_EQ(button(0).titleColor(), QColor(0, 0, 0));
}

TEST_F(PagingTitleBarTest, SelectionFromCodeReplacesAnIndexPastTheEndWithTheFirst)
{
    makePager(3);
    QStringList lines;
    platform::log::setSink([&](const QString& line) { lines << line; });
    host->pager->scrollToIndexWithIndex(2);
    EXPECT_EQ(bar()->paging_currentIndex(), 2);
    // -1 is ignored and leaves title 2 selected. 3 is past the end and is replaced by 0, with a
    // log line.
    host->pager->scrollToIndexWithIndex(-1);
    EXPECT_EQ(bar()->paging_currentIndex(), 2);
    host->pager->scrollToIndexWithIndex(3);
    platform::log::setSink({});
    EXPECT_TRUE(lines.contains(QStringLiteral("超过最大数量限制, 请正确设置值, 默认这里取第一个")));
    EXPECT_EQ(bar()->paging_currentIndex(), 0);
    EXPECT_EQ(pageScroll().contentOffset(), QPointF(0, 0));
}

TEST_F(PagingTitleBarTest, TheSelectedTitleIsCentredWithinTheStrip)
{
    // Eight 60-point titles: the strip holds 710 points in 375.
    makePager(8, nullptr, QStringList(8, QStringLiteral("abcdef")));
    ui::ScrollView* strip = bar()->sliderScrollView();
    ASSERT_DOUBLE_EQ(strip->contentSize().width(), 710);
    // Centring title 3: x 280, centre 310, and 310 - 187.5 = 122.5. Title 7's 482.5 is clamped to
    // 710 - 375 = 335, and title 0's negative offset is clamped to 0.
    const std::vector<std::pair<int, double>> cases = {{3, 122.5}, {7, 335}, {0, 0}};
    for (const auto& [index, offset] : cases) {
        host->pager->scrollToIndexWithIndex(index);
        EXPECT_TRUE(QTest::qWaitFor([&, offset = offset] { return strip->contentOffset().x() == offset; }, probes::kWaitCeilingMs))
            << "title " << index << " left the strip at " << strip->contentOffset().x();
    }
}

TEST_F(PagingTitleBarTest, OneTitleHasNothingToBlendWith)
{
    makePager(1);
    const QRectF line = bar()->sliderLineFrame();
    ui::ScrollView wide;
    wide.resize(375, 600);
    wide.setContentSize({3000, 0});
    // With one title there is no neighbour, so a 200-point drag leaves the line, scale and index
    // as they were.
    bar()->paging_scrollViewWillBeginDragging(wide);
    wide.setContentOffset({200, 0});
    bar()->paging_scrollViewDidScroll(wide);
    EXPECT_EQ(bar()->sliderLineFrame(), line);
    EXPECT_DOUBLE_EQ(button(0).scale(), 1.2);
    EXPECT_EQ(bar()->paging_currentIndex(), 0);
}

} // namespace
