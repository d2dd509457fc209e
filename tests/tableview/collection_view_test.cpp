/*
 * Tests FlowLayout's frame arithmetic directly, then CollectionView driving such a layout with a
 * data source, a delegate and real mouse taps. The layout tests prepare a layout from a Source of
 * counts and a bounds size, then read back frames and content size. The view test builds cells and
 * a header through registered factories and taps through Finger. It then reloads with a smaller
 * count and checks that the visible items and the content size shrink.
 */
#include "Finger.h"

#include "platform/ui/CollectionView.h"

#include <QLabel>
#include <gtest/gtest.h>

using ui::CollectionView;
using ui::CollectionViewCell;
using ui::FlowLayout;
using ui::IndexPath;

namespace {

// A one-section source with `count` items; the layout tests need only counts, not cells.
FlowLayout::Source items(int count)
{
    FlowLayout::Source source;
    source.numberOfSections = [] { return 1; };
    source.numberOfItems = [count](int) { return count; };
    return source;
}

TEST(FlowLayoutTest, FillsRowsWhenVerticalAndColumnsWhenHorizontal)
{
    struct Case {
        FlowLayout::ScrollDirection direction;
        QSizeF bounds;
        std::vector<QPointF> origins;
        QSizeF contentSize;
    };
    // Vertical case: 375 minus insets of 10 leaves 355, and three items of 100 take 300, so the 55
    // left over splits into two gaps, giving x 10, 137.5 and 265. The fourth item sits alone on
    // the line at 10 + 50 + 10 = 70, centred at (375 - 100) / 2. Horizontal case: 130 high holds
    // exactly two items per column (10 + 50 + 10 + 50 + 10), so the columns start at x 10 and 120,
    // and the content is 10 + 100 + 10 + 100 + 10 = 230 wide.
    const std::vector<Case> cases = {
        // A full line is spread to the insets (gaps of 27.5); a line of one item is centred.
        {FlowLayout::ScrollDirection::Vertical, {375, 500},
         {{10, 10}, {137.5, 10}, {265, 10}, {137.5, 70}}, {375, 130}},
        {FlowLayout::ScrollDirection::Horizontal, {375, 130},
         {{10, 10}, {10, 70}, {120, 10}, {120, 70}}, {230, 130}},
    };
    for (const auto& c : cases) {
        FlowLayout layout;
        layout.setScrollDirection(c.direction);
        layout.setItemSize({100, 50});
        layout.setMinimumLineSpacing(10);
        layout.setMinimumInteritemSpacing(10);
        layout.setSectionInset({10, 10, 10, 10});
        layout.prepare(items(4), c.bounds);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(layout.frameForItem({0, i}).topLeft(), c.origins[size_t(i)]) << "item " << i;
        EXPECT_EQ(layout.contentSize(), c.contentSize);
    }
}

TEST(FlowLayoutTest, FractionalColumnsThatExactlyFillALineStayOnIt)
{
    // Seven columns of (W - 32) / 7 between 16 pt insets, no spacing: a calendar month.
    const double w = (375.0 - 32) / 7;
    // Seven widths of 343 / 7 sum to 343 only up to floating-point rounding, and that rounding
    // must not push the seventh item onto a new line. Item 6 therefore sits under the 30-high
    // header at y 30, and item 7 starts the second row at (16, 70). Thirty-five items make five
    // rows of 40.
    FlowLayout layout;
    layout.setItemSize({w, 40});
    layout.setMinimumLineSpacing(0);
    layout.setMinimumInteritemSpacing(0);
    layout.setSectionInset({16, 0, 16, 0});
    layout.setHeaderReferenceSize({0, 30});
    layout.prepare(items(35), {375, 600});

    // The header spans the full width and ignores the section's side insets.
    EXPECT_EQ(layout.frameForHeader(0), QRectF(0, 0, 375, 30));
    EXPECT_EQ(layout.frameForItem({0, 6}).top(), 30);
    EXPECT_EQ(layout.frameForItem({0, 7}).topLeft(), QPointF(16, 70));
    EXPECT_EQ(layout.contentSize().height(), 30 + 5 * 40);
}

// Data source and delegate in one: eight items by default, each a quarter of 375 wide and 60 high
// except item 0 at 120, with every selection recorded in order.
class Grid : public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    int count = 8;
    std::vector<IndexPath> selected;
    int numberOfItems(CollectionView&, int) override { return count; }
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& p) override
    {
        auto* cell = view.dequeueReusableCell("cell");
        cell->setObjectName(QString::number(p.item()));
        cell->setBorder(0.2, Qt::gray);
        return cell;
    }
    QWidget* viewForSupplementary(CollectionView& view, ui::SupplementaryKind kind, int) override
    {
        return view.dequeueReusableSupplementaryView(kind, "title");
    }
    std::optional<QSizeF> sizeForItem(CollectionView&, FlowLayout&, const IndexPath& p) override
    {
        // 375 / 4 = 93.75, so four items exactly fill a row when spacing is zero.
        return QSizeF(375.0 / 4, p.item() == 0 ? 120 : 60); // the first item is a tall one
    }
    void didSelectItem(CollectionView&, const IndexPath& p) override { selected.push_back(p); }
};

TEST(CollectionViewTest, ShowsCellsAtTheirFramesReportsContentSizeAndSelectsOnTap)
{
    Grid grid;
    CollectionView view;
    view.resize(375, 400);
    view.layout().setMinimumLineSpacing(0);
    view.layout().setMinimumInteritemSpacing(0);
    view.layout().setHeaderReferenceSize({0, 20});
    view.registerCell("cell", [] { return new CollectionViewCell; });
    view.registerSupplementaryView(ui::SupplementaryKind::Header, "title", [] { return new QLabel("head"); });
    view.setDataSource(&grid);
    view.setDelegate(&grid);
    view.show();

    // Two rows of four; the first row is as deep as its tall item.
    EXPECT_EQ(view.contentSize(), QSizeF(375, 20 + 120 + 60));
    ASSERT_NE(view.cellForItem({0, 5}), nullptr);
    // Item 5 is second in the second row: x 93.75 rounds to 94 and the width to 94, and y is the
    // 20 header plus the 120 first row, giving 140.
    EXPECT_EQ(view.cellForItem({0, 5})->geometry(), QRect(94, 140, 94, 60));
    // Item 1 is 60 high in a row 120 deep, so it sits (120 - 60) / 2 = 30 below the row's top at
    // 20.
    EXPECT_EQ(view.cellForItem({0, 1})->geometry().top(), 20 + 30); // centred in its row
    ASSERT_NE(view.supplementaryView(ui::SupplementaryKind::Header, 0), nullptr);
    EXPECT_EQ(view.supplementaryView(ui::SupplementaryKind::Header, 0)->geometry(), QRect(0, 0, 375, 20));

    // (300, 170) falls in the fourth column (281.25 to 375) of the second row (140 to 200), which
    // is item 7.
    Finger(&view).tap({300, 170});
    ASSERT_EQ(grid.selected.size(), 1u);
    EXPECT_EQ(grid.selected[0], (IndexPath{0, 7}));
    EXPECT_TRUE(view.cellForItem({0, 7})->isSelected());

    // With two items only the first row remains, so the content height drops to header plus tall
    // row and just two cells stay visible.
    grid.count = 2;
    view.reloadData();
    EXPECT_EQ(view.indexPathsForVisibleItems().size(), 2u);
    EXPECT_EQ(view.contentSize().height(), 20 + 120);
}

} // namespace
