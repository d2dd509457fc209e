/*
 * Drives a TableView with synthetic touches to check cell reuse over a very long list, the section
 * index, swipe-to-delete and the refresh control. LongList serves as both data source and
 * delegate, and its rows vector holds the row count of each section. CountingCell counts
 * constructions and reuses in static counters, which the fixture resets. The fixture registers the
 * reusable cell factory before attach connects the model and forces a layout, so each test fills
 * the model first and calls attach afterwards.
 */
#include "Finger.h"

#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/SectionIndex.h"
#include "platform/ui/TableView.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using ui::IndexPath;
using ui::TableView;
using ui::TableViewCell;

namespace {

// The counters are static, shared by every instance and kept between tests, which is why SetUp
// zeroes them.
class CountingCell : public TableViewCell {
public:
    static inline int made = 0;
    static inline int reused = 0;
    CountingCell() { ++made; }
    void prepareForReuse() override { ++reused; }
};

// A long list of reusable cells, optionally with an index and deletable rows.
class LongList : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // Brace initialisation makes one section of 20000 rows, not 20000 sections.
    std::vector<int> rows{20000};
    QStringList indexTitles;
    bool editable = false;
    std::vector<IndexPath> deleted;

    int numberOfSections(TableView&) override { return int(rows.size()); }
    int numberOfRows(TableView&, int s) override { return rows[size_t(s)]; }
    // Always dequeues by the identifier registered in SetUp, so that factory decides the cell
    // type; the section-row text lets a test spot stale content in a reused cell.
    TableViewCell* cellForRow(TableView& table, const IndexPath& p) override
    {
        TableViewCell* cell = table.dequeueReusableCell(QStringLiteral("cell"));
        cell->textLabel()->setText(QStringLiteral("%1-%2").arg(p.section).arg(p.row));
        return cell;
    }
    QString titleForHeader(TableView&, int s) override
    {
        // Headers get titles only when an index is set, and indexTitles must then have an entry
        // for every section.
        return indexTitles.isEmpty() ? QString() : indexTitles[s];
    }
    QStringList sectionIndexTitles(TableView&) override { return indexTitles; }
    // Only row 1 of a section is deletable, so a test can show that a swipe on row 0 does nothing.
    bool canEditRow(TableView&, const IndexPath& p) override { return editable && p.row == 1; }
    void commitDelete(TableView& table, const IndexPath& p) override
    {
        deleted.push_back(p);
        // The count shrinks before the table is told, so the row count it reads back after
        // deleteRows agrees.
        --rows[size_t(p.section)];
        table.deleteRows({p});
    }
    QString titleForDeleteConfirmation(TableView&, const IndexPath&) override { return QStringLiteral("左滑删除"); }
};

class TableGestureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CountingCell::made = CountingCell::reused = 0;
        table.resize(375, 812);
        table.registerCell(QStringLiteral("cell"), [] { return new CountingCell; });
        table.show();
    }
    void attach()
    {
        table.setDataSource(&list);
        table.setDelegate(&list);
        table.layoutIfNeeded();
    }
    // Counts the cell widgets found among the table's children, whether on screen or parked for
    // reuse.
    int cellsAlive() { return int(table.findChildren<TableViewCell*>().size()); }

    LongList list;
    TableView table;
};

TEST_F(TableGestureTest, ScrollingTwentyThousandRowsKeepsTheCellCountBounded)
{
    attach();
    // At the default height of 44 points per row, the content is 880000 points high.
    EXPECT_EQ(table.contentSize().height(), 20000 * 44);
    const int onScreen = int(table.indexPathsForVisibleRows().size());
    int most = 0;
    // Steps of 97 points cover more than two rows each, so every pass moves rows off screen and
    // others on, forcing reuse; most keeps the peak number of cell widgets.
    for (double y = 0; y < table.maximumContentOffset().y(); y += 97) {
        table.setContentOffset({0, y});
        most = std::max(most, cellsAlive());
    }
    table.setContentOffset(table.maximumContentOffset());

    ASSERT_FALSE(table.indexPathsForVisibleRows().empty());
    EXPECT_EQ(table.indexPathsForVisibleRows().back(), (IndexPath{0, 19999}));
    EXPECT_EQ(table.cellForRow({0, 19999})->textLabel()->text(), "0-19999");
    // No offset may need more than two cells beyond the first screen, and no more are ever built,
    // so nearly all 20000 rows are served by reused cells.
    EXPECT_LE(most, onScreen + 2);
    EXPECT_LE(CountingCell::made, onScreen + 2);
    EXPECT_GT(CountingCell::reused, 19000);
}

TEST_F(TableGestureTest, TappingTheSectionIndexScrollsThatSectionToTheTop)
{
    // Six sections of ten rows, with one index title per section.
    list.rows = std::vector<int>(6, 10);
    list.indexTitles = {"A", "B", "C", "D", "E", "F"};
    attach();
    auto* index = table.findChild<ui::SectionIndex*>();
    ASSERT_TRUE(index && index->isVisible());
    EXPECT_EQ(index->titles(), list.indexTitles);

    Finger finger(index);
    finger.tap(index->rectForTitle(3).center().toPoint());

    const double target = table.rectForSection(3).top();
    // Each earlier section is a 28 point header plus ten 44 point rows, 468 in all, so section 3
    // starts at 3 * 468 = 1404.
    EXPECT_EQ(target, 3 * (28 + 440));
    ASSERT_TRUE(waitFor([&] { return table.contentOffset().y() == target; }));
    ASSERT_NE(table.headerView(3), nullptr);
    EXPECT_EQ(static_cast<QLabel*>(table.headerView(3))->text(), "D");
    // The header widget's y equals its section's top, so the header sits at the start of its
    // section.
    EXPECT_EQ(table.headerView(3)->y() - int(target), 0);
}

TEST_F(TableGestureTest, SwipeLeftOnAnEditableRowRevealsDeleteAndATapCommits)
{
    list.rows = {5};
    list.editable = true;
    attach();
    Finger finger(&table);
    // The vertical centres of rows 0 and 1, which are 44 points tall.
    const int y0 = 22, y1 = 44 + 22;

    finger.drag({300, y0}, {150, y0}); // row 0 may not be edited: nothing to delete
    EXPECT_EQ(table.cellForRow({0, 0})->findChild<QPushButton*>(), nullptr);

    // A view laid on the cell itself, as some rows place their labels, slides aside with the
    // content instead of lying under the button.
    auto* own = new QLabel(QStringLiteral("own"), table.cellForRow({0, 1}));
    own->setGeometry(250, 0, 100, 44);
    own->show();

    finger.drag({300, y1}, {150, y1});
    auto* button = table.cellForRow({0, 1})->findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->text(), "左滑删除");
    // The added label moves left by exactly the button's width and ends before the button begins.
    EXPECT_EQ(own->x(), 250 - button->width());
    EXPECT_LE(own->geometry().right(), button->x());
    // Swiping must not select the row.
    EXPECT_EQ(table.indexPathForSelectedRow(), std::nullopt);

    // Tapping the button runs commitDelete, which removes the row from the model and from the
    // table.
    Finger(button).tap(button->rect().center());
    ASSERT_EQ(list.deleted.size(), 1u);
    EXPECT_EQ(list.deleted[0], (IndexPath{0, 1}));
    EXPECT_EQ(table.numberOfRows(0), 4);
}

TEST_F(TableGestureTest, AnOpenDeleteButtonClosesOnTheNextTouchWithoutSelecting)
{
    list.rows = {5};
    list.editable = true;
    attach();
    Finger finger(&table);
    auto* own = new QLabel(QStringLiteral("own"), table.cellForRow({0, 1}));
    own->setGeometry(250, 0, 100, 44);
    // y 66 is the middle of row 1, the deletable row.
    finger.drag({300, 66}, {150, 66});
    auto* button = table.cellForRow({0, 1})->findChild<QPushButton*>();
    ASSERT_TRUE(button && button->isVisible());
    EXPECT_LT(own->x(), 250);

    // y 150 falls in row 3, away from the button; the tap only closes the open button and selects
    // nothing.
    finger.tap({100, 150});
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(own->x(), 250);   // back in place
    EXPECT_EQ(table.indexPathForSelectedRow(), std::nullopt);
    EXPECT_TRUE(list.deleted.empty());
}

TEST_F(TableGestureTest, RefreshControlRunsItsActionOncePerRefresh)
{
    list.rows = {30};
    attach();
    int runs = 0;
    // The action runs at once on each start of a refresh, and runs counts how many times.
    auto* control = new ui::RefreshControl([&] { ++runs; });
    table.setRefreshControl(control);
    Finger finger(&table);

    control->beginRefreshing();
    control->beginRefreshing(); // already refreshing: nothing
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(control->isRefreshing());
    // While refreshing, the table holds its offset at minus triggerDistance so the control stays
    // in view.
    EXPECT_EQ(table.contentOffset().y(), -ui::RefreshControl::triggerDistance);
    finger.drag({200, 300}, {200, 500}); // a pull while refreshing starts nothing new
    ASSERT_TRUE(waitFor([&] { return !table.isDecelerating(); }));
    EXPECT_EQ(runs, 1);

    control->endRefreshing();
    EXPECT_FALSE(control->isRefreshing());
    // Ending the refresh lets the offset ease back to the top.
    ASSERT_TRUE(waitFor([&] { return table.contentOffset().y() == 0; }));

    finger.drag({200, 300}, {200, 380}); // 80 pt of finger, 40 pt of rubber band: too short
    ASSERT_TRUE(waitFor([&] { return !table.isDecelerating(); }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(table.contentOffset().y(), 0);

    finger.drag({200, 300}, {200, 450}); // 75 pt past the top
    // The pull is counted as soon as the finger lifts, before the bounce-back has settled.
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(control->isRefreshing());
    ASSERT_TRUE(waitFor([&] { return !table.isDecelerating(); }));
    EXPECT_EQ(table.contentOffset().y(), -ui::RefreshControl::triggerDistance);
}

} // namespace
