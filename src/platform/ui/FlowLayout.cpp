/*
 * Computes the frames of a flow layout's headers, items and footers. prepare walks each section
 * along the scrolling axis, packs items into lines across that axis, spreads each line between the
 * section's insets, and stores every frame together with the total content size. The lookup
 * methods only read those stored frames, and give empty rectangles for sections or items out of
 * range. An optional hook shared by the whole process may adjust the reported content size.
 */
#include "platform/ui/FlowLayout.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double kFitTolerance = 0.001; // fractional sizes that exactly fill a line still fit

// Turns NaN, infinite, zero and negative sizes into 0, so a bad size gives an empty frame instead
// of a broken layout.
double sane(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

} // namespace

namespace {

FlowLayout::ContentSizeHook& contentSizeHook()
{
    // A single hook is shared by every FlowLayout in the process rather than kept per instance.
    static FlowLayout::ContentSizeHook hook;
    return hook;
}

} // namespace

void FlowLayout::setContentSizeHook(ContentSizeHook hook)
{
    contentSizeHook() = std::move(hook);
}

bool FlowLayout::hasContentSizeHook()
{
    return bool(contentSizeHook());
}

QSizeF FlowLayout::contentSize() const
{
    // With no hook, or before prepare has been given non-empty bounds, the computed size is
    // returned unchanged.
    if (!contentSizeHook() || m_bounds.isEmpty())
        return m_contentSize;
    return contentSizeHook()(m_contentSize, m_bounds);
}

void FlowLayout::prepare(const Source& source, const QSizeF& bounds)
{
    m_bounds = bounds;
    m_valid = true;
    const bool vertical = m_direction == ScrollDirection::Vertical;
    // A missing source callback counts as zero sections or zero items, and negative counts become
    // zero.
    const int sections = source.numberOfSections ? std::max(0, source.numberOfSections()) : 0;
    m_sections.assign(size_t(sections), {});

    // Work in (along, across) coordinates: "along" is the scrolling axis.
    const double acrossExtent = vertical ? bounds.width() : bounds.height();
    // Maps (along, across) back to x and y: in a vertical layout, along is y and across is x.
    auto rect = [vertical](double along, double across, double alongSize, double acrossSize) {
        return vertical ? QRectF(across, along, acrossSize, alongSize) : QRectF(along, across, alongSize, acrossSize);
    };
    double along = 0;
    for (int s = 0; s < sections; ++s) {
        Section& section = m_sections[size_t(s)];
        const QMarginsF inset = source.insetForSection ? source.insetForSection(s) : m_sectionInset;
        const double insetBefore = vertical ? inset.top() : inset.left();
        const double insetAfter = vertical ? inset.bottom() : inset.right();
        const double insetStart = vertical ? inset.left() : inset.top();
        const double insetEnd = vertical ? inset.right() : inset.bottom();

        // The header spans the whole cross extent, ignoring the insets, and the leading inset
        // starts after it.
        const double header = sane(vertical ? m_headerSize.height() : m_headerSize.width());
        if (header > 0)
            section.header = rect(along, 0, header, acrossExtent);
        along += header + insetBefore;

        const int count = source.numberOfItems ? std::max(0, source.numberOfItems(s)) : 0;
        section.items.resize(size_t(count));
        const double lineEnd = acrossExtent - insetEnd;
        double lineStart = along;  // where the current line begins along the axis
        double lineDepth = 0;      // its extent along the axis
        double across = insetStart;
        std::vector<int> line;
        auto finishLine = [&] {
            // As on the phone, a line is spread between the section's insets: the room left over
            // goes evenly into the gaps, so the first and last items touch the insets (equal
            // margins); a line of one item is centred. Items of different depths sit centred in
            // their line.
            double used = 0;
            for (int i : line) {
                const QRectF& f = section.items[size_t(i)];
                used += vertical ? f.width() : f.height();
            }
            // Example: vertical, width 320, insets of 10, spacing 10, items 90 wide. Three items
            // fit, at 10, 110 and 210. Room is 310 − 10 − 270 = 30, so the gap is max(10, 15) =
            // 15; they end up at 10, 115 and 220, and the last ends at 310. A single 90-wide item
            // gets at = 10 + 210 / 2 = 115.
            const double room = lineEnd - insetStart - used;
            const double gap = line.size() > 1 ? std::max(m_interitemSpacing, room / double(line.size() - 1)) : 0;
            double at = line.size() == 1 ? insetStart + std::max(0.0, room) / 2 : insetStart;
            for (int i : line) {
                QRectF& f = section.items[size_t(i)];
                const double depth = vertical ? f.height() : f.width();
                const double offset = (lineDepth - depth) / 2;
                if (vertical)
                    f.moveTo(at, f.y() + offset);
                else
                    f.moveTo(f.x() + offset, at);
                at += (vertical ? f.width() : f.height()) + gap;
            }
            line.clear();
        };
        for (int i = 0; i < count; ++i) {
            const QSizeF size = source.sizeForItem ? source.sizeForItem({s, i}) : m_itemSize;
            const double w = sane(vertical ? size.width() : size.height()); // across
            const double d = sane(vertical ? size.height() : size.width()); // along
            // A line always takes at least one item, so an item wider than the room still gets a
            // line to itself.
            if (!line.empty() && across + w > lineEnd + kFitTolerance) {
                finishLine();
                lineStart += lineDepth + m_lineSpacing;
                lineDepth = 0;
                across = insetStart;
            }
            // The item is placed at the line's start along the axis; its cross position holds only
            // until finishLine spreads the line.
            section.items[size_t(i)] = rect(lineStart, across, d, w);
            line.push_back(i);
            across += w + m_interitemSpacing;
            lineDepth = std::max(lineDepth, d);
        }
        finishLine();
        // A section with no items adds only its insets after the header.
        along = (count > 0 ? lineStart + lineDepth : along) + insetAfter;

        const double footer = sane(vertical ? m_footerSize.height() : m_footerSize.width());
        if (footer > 0)
            section.footer = rect(along, 0, footer, acrossExtent);
        along += footer;
    }
    // The cross size is taken from the bounds, so the content scrolls only along the axis.
    m_contentSize = vertical ? QSizeF(bounds.width(), along) : QSizeF(along, bounds.height());
}

int FlowLayout::numberOfItems(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return 0;
    return int(m_sections[size_t(section)].items.size());
}

QRectF FlowLayout::frameForItem(const IndexPath& path) const
{
    // numberOfItems is 0 for a bad section, so this check also rejects out-of-range sections.
    if (path.row < 0 || path.row >= numberOfItems(path.section))
        return {};
    return m_sections[size_t(path.section)].items[size_t(path.row)];
}

QRectF FlowLayout::frameForHeader(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return {};
    return m_sections[size_t(section)].header;
}

QRectF FlowLayout::frameForFooter(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return {};
    return m_sections[size_t(section)].footer;
}

std::vector<IndexPath> FlowLayout::itemsIntersecting(const QRectF& area) const
{
    std::vector<IndexPath> found;
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const auto& items = m_sections[size_t(s)].items;
        // Checks every item in every section. Items with zero size, such as those that sane set to
        // 0, are never reported.
        for (int i = 0; i < int(items.size()); ++i)
            if (items[size_t(i)].intersects(area) && !items[size_t(i)].isEmpty())
                found.push_back({s, i});
    }
    return found;
}

} // namespace ui
