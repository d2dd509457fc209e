#pragma once

#include "platform/ui/IndexPath.h"

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <vector>

namespace ui {

// Places items in lines, section after section. Vertical scrolling fills each row left to
// right, then the next row; horizontal scrolling fills each column top to bottom, then the
// next column. Spacings are minimums: a line is spread to the section's insets, the extra room
// shared evenly between its gaps, and a line of one item is centred. Headers and footers take their
// reference size along the scrolling axis and the full frame across it.
class FlowLayout {
public:
    enum class ScrollDirection { Vertical, Horizontal };

    // What the layout needs to know of the data; the collection view fills this in.
    struct Source {
        std::function<int()> numberOfSections;
        std::function<int(int section)> numberOfItems;
        std::function<QSizeF(const IndexPath&)> sizeForItem;   // empty: itemSize
        std::function<QMarginsF(int section)> insetForSection; // empty: sectionInset
    };

    QSizeF itemSize() const { return m_itemSize; }
    void setItemSize(const QSizeF& size) { m_itemSize = size; invalidate(); }
    double minimumLineSpacing() const { return m_lineSpacing; }
    void setMinimumLineSpacing(double spacing) { m_lineSpacing = spacing; invalidate(); }
    double minimumInteritemSpacing() const { return m_interitemSpacing; }
    void setMinimumInteritemSpacing(double spacing) { m_interitemSpacing = spacing; invalidate(); }
    QMarginsF sectionInset() const { return m_sectionInset; }
    void setSectionInset(const QMarginsF& inset) { m_sectionInset = inset; invalidate(); }
    ScrollDirection scrollDirection() const { return m_direction; }
    void setScrollDirection(ScrollDirection direction) { m_direction = direction; invalidate(); }
    QSizeF headerReferenceSize() const { return m_headerSize; }
    void setHeaderReferenceSize(const QSizeF& size) { m_headerSize = size; invalidate(); }
    QSizeF footerReferenceSize() const { return m_footerSize; }
    void setFooterReferenceSize(const QSizeF& size) { m_footerSize = size; invalidate(); }

    void invalidate() { m_valid = false; }
    bool isValid() const { return m_valid; }
    // Computes every frame for a view of `bounds` size.
    void prepare(const Source& source, const QSizeF& bounds);

    // The size computed by prepare(), as the process-wide content-size hook adjusts it.
    QSizeF contentSize() const;

    // A process-wide adjustment of every flow layout's content size, given the computed size and
    // the bounds it was computed for (the phone lets an app replace the layout's content-size
    // method for every layout at once). An empty hook restores the computed sizes.
    using ContentSizeHook = std::function<QSizeF(const QSizeF& computed, const QSizeF& bounds)>;
    static void setContentSizeHook(ContentSizeHook hook);
    static bool hasContentSizeHook();
    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfItems(int section) const;
    QRectF frameForItem(const IndexPath& path) const;
    // Empty when the section has no header (or footer).
    QRectF frameForHeader(int section) const;
    QRectF frameForFooter(int section) const;
    std::vector<IndexPath> itemsIntersecting(const QRectF& rect) const;

private:
    struct Section {
        QRectF header;
        QRectF footer;
        std::vector<QRectF> items;
    };

    QSizeF m_itemSize{50, 50};
    double m_lineSpacing = 10;
    double m_interitemSpacing = 10;
    QMarginsF m_sectionInset;
    ScrollDirection m_direction = ScrollDirection::Vertical;
    QSizeF m_headerSize;
    QSizeF m_footerSize;
    bool m_valid = false;
    std::vector<Section> m_sections;
    QSizeF m_contentSize;
    QSizeF m_bounds;
};

} // namespace ui
