/*
 * Checks SectionMaker's row list: its defaults, insertion by index or beside an anchor row, and
 * removal by pointer, index or range. Each test builds a section over LabelRows from makeRows and
 * checks positions with indexOf or the index operator. Rows are matched by pointer identity, so
 * any row maker not in the section acts as a stranger.
 */
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/SectionMaker.h"

#include <gtest/gtest.h>

using namespace app;

namespace {

// Returns n separate LabelRow makers, none of them shared, so each one has its own identity; n = 0
// gives an empty list.
std::vector<RowMakerPtr> makeRows(int n)
{
    std::vector<RowMakerPtr> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back(std::make_shared<LabelRow>());
    return rows;
}

} // namespace

// Every new section owns a distinct header maker of height leastNormalMagnitude and has no footer.
TEST(SectionMaker, NewSectionHasInvisibleOwnHeaderAndNoFooter)
{
    SectionMaker a, b;
    EXPECT_EQ(a.numberOfRows(), 0);
    EXPECT_EQ(a.firstRowMaker(), nullptr);
    EXPECT_EQ(a.lastRowMaker(), nullptr);
    ASSERT_TRUE(a.headerViewMaker());
    EXPECT_EQ(a.headerViewMaker()->viewHeight(), leastNormalMagnitude);
    EXPECT_EQ(a.footerViewMaker(), nullptr);
    EXPECT_NE(a.headerViewMaker(), b.headerViewMaker());
}

// Any index outside 0..count, or any anchor not in the section, makes the insert append. For
// example, index -2 or 5 into 3 rows both land at index 3.
TEST(SectionMaker, InsertPlacesRowsOrAppends)
{
    enum Where { Index, Above, Below };
    struct Case {
        const char* name;
        int existing;
        Where where;
        int at;             // index, or the anchor's index (-1: an anchor from elsewhere)
        int expectedIndex;  // where the new row ends up
    };
    const Case cases[] = {
        {"index inside", 3, Index, 1, 1},
        {"index past the end appends", 3, Index, 5, 3},
        {"index equal to count appends", 3, Index, 3, 3},
        {"index 0 into empty section", 0, Index, 0, 0},
        {"negative index appends", 3, Index, -2, 3},
        {"above the first", 3, Above, 0, 0},
        {"below the last", 3, Below, 2, 3},
        {"below a middle row", 3, Below, 0, 1},
        {"above a stranger appends", 3, Above, -1, 3},
        {"below a stranger appends", 3, Below, -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rows = makeRows(c.existing);
        SectionMaker section(rows);
        auto stranger = std::make_shared<LabelRow>();
        auto added = std::make_shared<LabelRow>();
        // The anchor is the row at index at when that index is in range, otherwise a row that was
        // never added.
        const RowMaker* anchor = c.at >= 0 && c.at < c.existing ? rows[size_t(c.at)].get() : stranger.get();
        if (c.where == Index)
            section.insert(added, c.at);
        else if (c.where == Above)
            section.insertAbove(added, anchor);
        else
            section.insertBelow(added, anchor);
        EXPECT_EQ(section.numberOfRows(), c.existing + 1);
        EXPECT_EQ(section.indexOf(added.get()), c.expectedIndex);
    }
}

// The two rows are removed in reverse order, yet the three that remain keep their first order.
TEST(SectionMaker, RemoveByIdentityKeepsOrderOfTheRest)
{
    auto rows = makeRows(5);
    SectionMaker section(rows);
    section.remove(std::vector<RowMakerPtr>{rows[3], rows[1]});
    ASSERT_EQ(section.numberOfRows(), 3);
    EXPECT_EQ(section[0], rows[0]);
    EXPECT_EQ(section[1], rows[2]);
    EXPECT_EQ(section[2], rows[4]);

    auto other = std::make_shared<LabelRow>();
    // Each chained call returns the section. The unknown pointer and index 7 change nothing, and
    // removeRange(2, 9) is cut at the end, so it removes only the row at index 2, leaving 2 rows.
    section.remove(other.get()).removeAt(7).removeRange(2, 9);
    ASSERT_EQ(section.numberOfRows(), 2);
    EXPECT_EQ(section.rows(0, 2), (std::vector<RowMakerPtr>{rows[0], rows[2]}));
    // An index past the end gives nullptr instead of a row.
    EXPECT_EQ(section[5], nullptr);
}
