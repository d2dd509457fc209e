#pragma once

#include "app/formmakers/RowMaker.h"
#include "app/formmakers/ViewMaker.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace app {

using RowMakerPtr = std::shared_ptr<RowMaker>;
using ViewMakerPtr = std::shared_ptr<ViewMaker>;

// One section of a form: its rows in display order, a header maker (an invisible default one
// from the start) and an optional footer maker. Rows are compared by identity. A section does
// not know its table: the engine's animated operations or a reload tell the table.
//
// Indexes out of range are refused quietly: element access answers none, removals and inserts
// at a bad index change nothing or append.
class SectionMaker {
public:
    SectionMaker(std::initializer_list<RowMakerPtr> rowMakers);
    explicit SectionMaker(std::vector<RowMakerPtr> rowMakers = {});

    const std::vector<RowMakerPtr>& rowMakers() const { return m_rowMakers; }
    const ViewMakerPtr& headerViewMaker() const { return m_headerViewMaker; }
    const ViewMakerPtr& footerViewMaker() const { return m_footerViewMaker; }
    int numberOfRows() const { return int(m_rowMakers.size()); }
    RowMakerPtr firstRowMaker() const;
    RowMakerPtr lastRowMaker() const;
    RowMakerPtr operator[](int index) const;
    // The rows of the half-open range [from, to).
    std::vector<RowMakerPtr> rows(int from, int to) const;
    // The index of the row, or -1.
    int indexOf(const RowMaker* rowMaker) const;

    SectionMaker& setHeaderViewMaker(ViewMakerPtr maker);
    SectionMaker& setFooterViewMaker(ViewMakerPtr maker);

    SectionMaker& append(RowMakerPtr rowMaker);
    SectionMaker& append(const std::vector<RowMakerPtr>& rowMakers);
    SectionMaker& insert(RowMakerPtr rowMaker, int toIndex);
    SectionMaker& insert(const std::vector<RowMakerPtr>& rowMakers, int toIndex);
    SectionMaker& insertBelow(RowMakerPtr rowMaker, const RowMaker* below);
    SectionMaker& insertBelow(const std::vector<RowMakerPtr>& rowMakers, const RowMaker* below);
    SectionMaker& insertAbove(RowMakerPtr rowMaker, const RowMaker* above);
    SectionMaker& insertAbove(const std::vector<RowMakerPtr>& rowMakers, const RowMaker* above);

    SectionMaker& remove(const RowMaker* rowMaker);
    SectionMaker& remove(const std::vector<RowMakerPtr>& rowMakers);
    SectionMaker& removeAt(int index);
    // Removes the rows of the half-open range [from, to).
    SectionMaker& removeRange(int from, int to);

private:
    std::vector<RowMakerPtr> m_rowMakers;
    ViewMakerPtr m_headerViewMaker;
    ViewMakerPtr m_footerViewMaker;
};

using SectionMakerPtr = std::shared_ptr<SectionMaker>;

} // namespace app
