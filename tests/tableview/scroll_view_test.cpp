/*
 * Tests a paging ui::ScrollView and how it handles a change of content inset. The fixture builds a
 * view three pages wide, 375 points per page. It records every delegate callback by name, so each
 * test can compare the exact order. A Finger drives the drags, and waitFor polls until
 * deceleration or animation ends. The tests check which page an offset counts as, where a drag
 * settles, the order of callbacks, and how the offset returns into range after an animated inset
 * shrinks.
 */
#include "Finger.h"

#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

namespace {

// Records each delegate callback as a string so a test can compare the exact sequence;
// didEndDragging gets a suffix when the view will keep moving after the finger lifts.
class EventLog : public ui::ScrollViewDelegate {
public:
    QStringList events;
    void willBeginDragging(ui::ScrollView&) override { events << "willBeginDragging"; }
    void didEndDragging(ui::ScrollView&, bool decelerate) override
    {
        events << (decelerate ? "didEndDragging+decelerate" : "didEndDragging");
    }
    void willBeginDecelerating(ui::ScrollView&) override { events << "willBeginDecelerating"; }
    void didEndDecelerating(ui::ScrollView&) override { events << "didEndDecelerating"; }
    void didEndScrollingAnimation(ui::ScrollView&) override { events << "didEndScrollingAnimation"; }
};

class PagingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pages.resize(375, 600);
        // Three pages, each as wide as the view, so page n starts at offset 375 * n.
        pages.setContentSize({375 * 3, 600});
        pages.setPagingEnabled(true);
        pages.setScrollDelegate(&log);
        pages.show();
    }
    ui::ScrollView pages;
    EventLog log;
};

TEST_F(PagingTest, CurrentPageIsThePageMoreThanHalfVisible)
{
    // Each pair is an offset and its expected page: 187.5 is exactly half a page and still counts
    // as page 0, while 188 tips to page 1; at 600 page 2 shows 225 points against page 1's 150, so
    // page 2 wins.
    const std::vector<std::pair<double, int>> cases = {
        {0, 0}, {187, 0}, {187.5, 0}, {188, 1}, {375, 1}, {600, 2}, {750, 2}};
    for (const auto& [x, page] : cases) {
        pages.setContentOffset({x, 0});
        EXPECT_EQ(pages.currentPage(), page) << "offset " << x;
    }
}

TEST_F(PagingTest, ADragSnapsToTheNearestPage)
{
    Finger finger(&pages);
    finger.drag({300, 300}, {40, 300}); // 260 pt left: past half a page
    // ASSERT stops the test if the snap never finishes, since the offsets checked after it would
    // then mean nothing.
    ASSERT_TRUE(waitFor([&] { return !pages.isDecelerating(); }));
    EXPECT_EQ(pages.contentOffset(), QPointF(375, 0));
    EXPECT_EQ(pages.currentPage(), 1);
    // The drag reports decelerate because the view still has to travel on to the page boundary
    // after the finger lifts.
    EXPECT_EQ(log.events, QStringList({"willBeginDragging", "didEndDragging+decelerate", "willBeginDecelerating",
                                       "didEndDecelerating"}));

    finger.drag({100, 300}, {200, 300}); // 100 pt back: not enough
    ASSERT_TRUE(waitFor([&] { return !pages.isDecelerating(); }));
    EXPECT_EQ(pages.contentOffset(), QPointF(375, 0));

    log.events.clear();
    // The true argument animates the change, which reports didEndScrollingAnimation instead of the
    // deceleration callbacks; the log is cleared first so the wait sees only this move.
    pages.setContentOffset({750, 0}, true);
    ASSERT_TRUE(waitFor([&] { return log.events.contains("didEndScrollingAnimation"); }));
    EXPECT_EQ(pages.currentPage(), 2);
}

} // namespace

namespace {

TEST(ScrollViewInset, AnAnimatedInsetCountsForScrollingAtOnceAndTheOffsetSettlesBack)
{
    ui::ScrollView view;
    view.resize(375, 600);
    view.setContentSize({375, 800});
    view.show();

    view.setContentInset(QMarginsF(0, 0, 0, 291), 0.25);
    EXPECT_EQ(view.contentInset().bottom(), 291);
    // The maximum offset is content height plus bottom inset minus view height: 800 + 291 - 600 =
    // 491, which the next step then reaches exactly.
    EXPECT_EQ(view.maximumContentOffset().y(), 800 + 291 - 600);
    view.setContentOffset({0, 491});
    EXPECT_EQ(view.contentOffset().y(), 491);

    // Lowering the inset leaves the offset out of range: it moves back, not in one jump.
    view.setContentInset(QMarginsF(), 0.25);
    EXPECT_EQ(view.maximumContentOffset().y(), 200);
    // Right after the change the offset still lies above the new maximum of 800 - 600 = 200, which
    // shows the move back is animated.
    EXPECT_GT(view.contentOffset().y(), 200);
    ASSERT_TRUE(waitFor([&] { return view.contentOffset().y() == 200; }));
}

} // namespace
