/*
 * Tests how touch gestures are shared between a paging horizontal ScrollView and a vertical
 * TableView nested inside it, and how offset observers on a ScrollView run. NestedScrollTest
 * builds a three-page pager with the list on page one and a button in the list header, and logs
 * the pager's delegate calls. Each gesture case resets offsets and recorders, plays a Finger
 * gesture from root and waits for deceleration to stop. It then checks offsets, selections,
 * highlights and the pager's callback order. OffsetObserverTest checks that observers run after
 * the delegate's didScroll, and that removing an observer takes effect at once, even from inside
 * another observer.
 */
#include "Finger.h"

#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"

#include <gtest/gtest.h>

#include <memory>

using ui::IndexPath;
using ui::ScrollView;
using ui::TableView;
using ui::TableViewCell;

namespace {

// Records each ScrollViewDelegate callback by name, in order; didEndDragging is split by whether
// deceleration follows.
class NestedEventLog : public ui::ScrollViewDelegate {
public:
    QStringList events;
    void didScroll(ScrollView&) override { events << "didScroll"; }
    void willBeginDragging(ScrollView&) override { events << "willBeginDragging"; }
    void didEndDragging(ScrollView&, bool decelerate) override
    {
        events << (decelerate ? "didEndDragging+decelerate" : "didEndDragging");
    }
    void willBeginDecelerating(ScrollView&) override { events << "willBeginDecelerating"; }
    void didEndDecelerating(ScrollView&) override { events << "didEndDecelerating"; }
};

// Fifty rows; remembers taps and whether the list was ever dragged.
class Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    std::vector<IndexPath> selected;
    // Set by the list's willBeginDragging, so a case can tell that the list itself started a drag.
    bool dragged = false;

    int numberOfRows(TableView&, int) override { return 50; }
    TableViewCell* cellForRow(TableView& table, const IndexPath&) override
    {
        return table.dequeueReusableCell(QStringLiteral("cell"));
    }
    void didSelect(TableView&, const IndexPath& path) override { selected.push_back(path); }
    void willBeginDragging(ScrollView&) override { dragged = true; }
};

// A three-page horizontal pager whose first page is a vertical list with a button in its
// header: the usual shape of a paged screen.
class NestedScrollTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root.resize(375, 600);
        // The pager and list are children of root, which deletes them; the raw pointers matter
        // only where a test deletes one itself.
        pager = new ScrollView(&root);
        pager->setGeometry(0, 0, 375, 600);
        // Three pages of 375 side by side; with paging on, a released drag settles at a multiple
        // of 375.
        pager->setContentSize({375 * 3, 600});
        pager->setPagingEnabled(true);
        pager->setScrollDelegate(&pagerLog);

        // Fills the whole first page, so every gesture on the visible pager first lands on the
        // list or its children.
        list = new TableView(TableView::Style::Plain, pager->contentView());
        list->setGeometry(0, 0, 375, 600);
        list->registerCell(QStringLiteral("cell"), [] { return new TableViewCell; });
        auto* header = new QWidget;
        header->resize(375, 44);
        button = new ui::Button(header);
        button->setGeometry(0, 0, 100, 44);
        button->addTarget(&root, QStringLiteral("tap"), [this](ui::Button*) { ++buttonTaps; });
        // The 44-high header pushes row 0 down to y 44; the button covers its left 100 points.
        list->setTableHeaderView(header);
        list->setDataSource(&rows);
        list->setDelegate(&rows);
        root.show();
        // Lays the rows out now, so the first press finds cells under it.
        list->layoutIfNeeded();
    }
    bool settled()
    {
        // Both views must stop, since either may still be decelerating after the release.
        return waitFor([&] { return !pager->isDecelerating() && !list->isDecelerating(); });
    }

    QWidget root;
    ScrollView* pager = nullptr;
    TableView* list = nullptr;
    ui::Button* button = nullptr;
    int buttonTaps = 0;
    Rows rows;
    NestedEventLog pagerLog;
};

TEST_F(NestedScrollTest, EachGestureOnTheListGoesToTheViewThatCanFollowIt)
{
    struct Case {
        const char* name;
        std::vector<QPoint> path; // press, moves, release at the last point
        double pagerX;
        double listY;
        std::optional<IndexPath> tapped;
    };
    // Row 3 is at 44 (header) + 3 * 44 .. + 44. A drag moves content from where it passed the
    // slop, so the list's 470 -> 200 is 270 points.
    const std::vector<Case> cases = {
        {"horizontal swipe turns the page", {{300, 300}, {270, 302}, {200, 305}, {40, 310}}, 375, 0, {}},
        {"vertical drag scrolls the list", {{200, 500}, {202, 470}, {205, 350}, {205, 200}}, 0, 270, {}},
        {"decided on the first movement", {{300, 300}, {290, 300}, {290, 200}, {40, 100}}, 375, 0, {}},
        {"a wobble within the slop is a tap", {{100, 200}, {102, 201}, {100, 200}}, 0, 0, IndexPath{0, 3}},
    };
    // Case one moves 260 points left past the slop, so the pager takes the gesture and turns to
    // 375. Case three's first move is 10 left, and the later vertical motion still drags the
    // pager, so the direction is fixed by that first movement. Case four moves at most 2 points,
    // within the slop, so the release selects row 3: y 200 lies in 176 to 220.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting both offsets and every recorder keeps one case's page or scroll from leaking
        // into the next.
        pager->setContentOffset({0, 0});
        list->setContentOffset({0, 0});
        rows.selected.clear();
        rows.dragged = false;
        pagerLog.events.clear();

        // A fresh Finger for each case, so the press picks the deepest widget under the first
        // point again.
        Finger finger(&root);
        finger.press(c.path.front());
        for (size_t i = 1; i < c.path.size(); ++i)
            finger.move(c.path[i]);
        QTest::qWait(150); // a resting finger: the release carries no speed
        finger.release(c.path.back());
        ASSERT_TRUE(settled());

        EXPECT_EQ(pager->contentOffset(), QPointF(c.pagerX, 0));
        EXPECT_EQ(list->contentOffset(), QPointF(0, c.listY));
        EXPECT_EQ(rows.dragged, c.listY != 0);
        EXPECT_EQ(rows.selected, c.tapped ? std::vector<IndexPath>{*c.tapped} : std::vector<IndexPath>{});
        // No cell may keep its pressed highlight, whether the gesture became a scroll or a tap.
        for (TableViewCell* cell : list->visibleCells())
            EXPECT_FALSE(cell->isHighlighted());
        if (c.pagerX != 0) {
            // The number of didScroll calls depends on how many animation steps run, so they are
            // dropped before the order of the rest is compared.
            pagerLog.events.removeAll("didScroll");
            EXPECT_EQ(pagerLog.events, QStringList({"willBeginDragging", "didEndDragging+decelerate",
                                                    "willBeginDecelerating", "didEndDecelerating"}));
        } else {
            // When the list takes the gesture, the pager must hear no callback at all, not even
            // didScroll.
            EXPECT_TRUE(pagerLog.events.isEmpty()) << pagerLog.events.join(',').toStdString();
        }
    }
}

TEST_F(NestedScrollTest, AButtonOnTheListStillTaps)
{
    // (50, 22) lies inside the header button (0 to 100 by 0 to 44), so the press goes to the
    // button, and the tap does not select a row.
    Finger(&root).tap({50, 22});
    EXPECT_EQ(buttonTaps, 1);
    EXPECT_TRUE(rows.selected.empty());
}

TEST_F(NestedScrollTest, TheOuterViewDoesNotStayDraggingWhenTheListDiesMidSwipe)
{
    Finger finger(&root);
    // Two 50-point horizontal moves put the pager into a drag.
    finger.press({300, 300});
    finger.move({250, 300});
    finger.move({200, 300});
    ASSERT_TRUE(pager->isDragging());
    QTest::qWait(150); // a resting finger: the drag ends without speed
    // The list that held the start of the gesture goes away mid-drag; the pager must still end its
    // drag and report didEndDragging.
    delete list;
    list = nullptr;
    EXPECT_FALSE(pager->isDragging());
    EXPECT_TRUE(pagerLog.events.contains("didEndDragging") || pagerLog.events.contains("didEndDragging+decelerate"));
    ASSERT_TRUE(waitFor([&] { return !pager->isDecelerating(); }));
    EXPECT_EQ(pager->contentOffset(), QPointF(0, 0)); // 100 points: not enough to turn
}

// ---- offset observers ----------------------------------------------------------------------

class OffsetObserverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.resize(375, 600);
        // Content 2000 high in a 600-high view leaves up to 1400 points to scroll.
        view.setContentSize({375, 2000});
        view.setScrollDelegate(&log);
        view.show();
    }
    ScrollView view;
    NestedEventLog log;
};

TEST_F(OffsetObserverTest, ObserversFollowEveryChangeAfterTheDelegateUntilRemoved)
{
    std::vector<double> seen;
    // The returned id is the handle that removeOffsetObserver takes.
    const int id = view.addOffsetObserver([&](ScrollView& s) {
        log.events << "observer";
        seen.push_back(s.contentOffset().y());
    });

    view.setContentOffset({0, 100});
    EXPECT_EQ(seen, std::vector<double>{100});
    // A change made in code notifies too, the delegate first and the observers after it.
    EXPECT_EQ(log.events, QStringList({"didScroll", "observer"}));

    Finger(&view).drag({200, 500}, {200, 300});
    ASSERT_TRUE(waitFor([&] { return !view.isDecelerating(); }));
    ASSERT_GT(seen.size(), 2u);
    EXPECT_GT(view.contentOffset().y(), 100);
    // The last value seen equals the resting offset, so the observers followed the scroll to the
    // end of deceleration.
    EXPECT_EQ(seen.back(), view.contentOffset().y());

    view.removeOffsetObserver(id);
    const size_t before = seen.size();
    // After removal, neither a change made in code nor a drag reaches the observer.
    view.setContentOffset({0, 50});
    Finger(&view).drag({200, 500}, {200, 400});
    EXPECT_EQ(seen.size(), before);
}

TEST_F(OffsetObserverTest, AnObserverCanRemoveObserversWhileTheyRun)
{
    int first = 0, second = 0, third = 0;
    int secondId = 0, firstId = 0;
    // firstId is captured by reference, so it already holds the id when the observer runs.
    firstId = view.addOffsetObserver([&](ScrollView& s) {
        ++first;
        s.removeOffsetObserver(firstId);  // itself
        s.removeOffsetObserver(secondId); // one not yet run
    });
    secondId = view.addOffsetObserver([&](ScrollView&) { ++second; });
    view.addOffsetObserver([&](ScrollView&) { ++third; });

    // On the first change, the first observer removes itself and the second before the second
    // runs. So the second never runs, and the third runs on both changes.
    view.setContentOffset({0, 10});
    view.setContentOffset({0, 20});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(third, 2);
}

} // namespace
