/*
 * Keeps a section's rows as a vector of shared row makers, plus header and footer view makers.
 * Lookups, slices and positional inserts go through the makerlist helpers. insertAbove/insertBelow
 * find their anchor by identity with indexOf and append when it is absent. Every mutator returns
 * *this so calls can be chained.
 */
#include "app/formmakers/SectionMaker.h"

#include "app/formmakers/BaseHeaderFooterView.h"
#include "app/formmakers/MakerList.h"

#include <algorithm>

namespace app {

namespace {

ViewMakerPtr defaultHeader()
{
    // Every new section starts with this header maker until setHeaderViewMaker replaces it.
    return std::make_shared<ViewMaker>([] { return new BaseHeaderFooterView; });
}

} // namespace

SectionMaker::SectionMaker(std::initializer_list<RowMakerPtr> rowMakers)
    : SectionMaker(std::vector<RowMakerPtr>(rowMakers))
{
}

SectionMaker::SectionMaker(std::vector<RowMakerPtr> rowMakers)
    : m_rowMakers(std::move(rowMakers))
    , m_headerViewMaker(defaultHeader())
{
    // Null entries given to a constructor are dropped here, so a constructed section holds only
    // real rows.
    std::erase(m_rowMakers, nullptr);
}

RowMakerPtr SectionMaker::firstRowMaker() const
{
    return m_rowMakers.empty() ? nullptr : m_rowMakers.front();
}

RowMakerPtr SectionMaker::lastRowMaker() const
{
    return m_rowMakers.empty() ? nullptr : m_rowMakers.back();
}

RowMakerPtr SectionMaker::operator[](int index) const
{
    return makerlist::at(m_rowMakers, index);
}

std::vector<RowMakerPtr> SectionMaker::rows(int from, int to) const
{
    return makerlist::slice(m_rowMakers, from, to);
}

int SectionMaker::indexOf(const RowMaker* rowMaker) const
{
    return makerlist::indexOf(m_rowMakers, rowMaker);
}

SectionMaker& SectionMaker::setHeaderViewMaker(ViewMakerPtr maker)
{
    m_headerViewMaker = std::move(maker);
    return *this;
}

SectionMaker& SectionMaker::setFooterViewMaker(ViewMakerPtr maker)
{
    m_footerViewMaker = std::move(maker);
    return *this;
}

SectionMaker& SectionMaker::append(RowMakerPtr rowMaker)
{
    return append(std::vector<RowMakerPtr>{std::move(rowMaker)});
}

SectionMaker& SectionMaker::append(const std::vector<RowMakerPtr>& rowMakers)
{
    // Inserting at numberOfRows() puts the rows after the current last one.
    makerlist::insert(m_rowMakers, rowMakers, numberOfRows());
    return *this;
}

SectionMaker& SectionMaker::insert(RowMakerPtr rowMaker, int toIndex)
{
    return insert(std::vector<RowMakerPtr>{std::move(rowMaker)}, toIndex);
}

SectionMaker& SectionMaker::insert(const std::vector<RowMakerPtr>& rowMakers, int toIndex)
{
    // A negative index is a caller's slip; the rows are appended rather than lost.
    makerlist::insert(m_rowMakers, rowMakers, toIndex);
    return *this;
}

SectionMaker& SectionMaker::insertAbove(RowMakerPtr rowMaker, const RowMaker* above)
{
    return insertAbove(std::vector<RowMakerPtr>{std::move(rowMaker)}, above);
}

SectionMaker& SectionMaker::insertAbove(const std::vector<RowMakerPtr>& rowMakers, const RowMaker* above)
{
    const int index = indexOf(above);
    // An anchor not in this section (or null) makes the rows go to the end.
    if (index < 0)
        return append(rowMakers);
    return insert(rowMakers, index);
}

SectionMaker& SectionMaker::insertBelow(RowMakerPtr rowMaker, const RowMaker* below)
{
    return insertBelow(std::vector<RowMakerPtr>{std::move(rowMaker)}, below);
}

SectionMaker& SectionMaker::insertBelow(const std::vector<RowMakerPtr>& rowMakers, const RowMaker* below)
{
    const int index = indexOf(below);
    if (index < 0)
        return append(rowMakers);
    // index + 1 puts the new rows right after the anchor: with the anchor at 2 they start at 3.
    return insert(rowMakers, index + 1);
}

SectionMaker& SectionMaker::remove(const RowMaker* rowMaker)
{
    const int index = indexOf(rowMaker);
    if (index >= 0)
        m_rowMakers.erase(m_rowMakers.begin() + index);
    return *this;
}

SectionMaker& SectionMaker::remove(const std::vector<RowMakerPtr>& rowMakers)
{
    if (m_rowMakers.empty() || rowMakers.empty())
        return *this;
    size_t removed = 0;
    // The loop walks a copy because remove(row) erases from m_rowMakers, which would invalidate
    // iterators over it.
    const std::vector<RowMakerPtr> walk = m_rowMakers;
    for (const auto& row : walk) {
        // Stops once as many rows were removed as were asked for, so a long section is not scanned
        // past the last match.
        if (removed == rowMakers.size())
            break;
        if (makerlist::contains(rowMakers, row.get())) {
            remove(row.get());
            ++removed;
        }
    }
    return *this;
}

SectionMaker& SectionMaker::removeAt(int index)
{
    // An index outside [0, numberOfRows()) changes nothing.
    if (index >= 0 && index < numberOfRows())
        m_rowMakers.erase(m_rowMakers.begin() + index);
    return *this;
}

SectionMaker& SectionMaker::removeRange(int from, int to)
{
    // Both ends are clamped: with 5 rows, removeRange(-2, 9) removes all five, and removeRange(4,
    // 2) clamps `to` to 4 and removes nothing.
    from = std::clamp(from, 0, numberOfRows());
    to = std::clamp(to, from, numberOfRows());
    m_rowMakers.erase(m_rowMakers.begin() + from, m_rowMakers.begin() + to);
    return *this;
}

} // namespace app
