#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <QMarginsF>
#include <QSizeF>

#include <optional>

class QWidget;

namespace ui {

class CollectionView;
class CollectionViewCell;
class FlowLayout;

enum class SupplementaryKind { Header, Footer };

// Where a collection view gets its items. Item counts and cells are required.
class CollectionViewDataSource : public WeakProtocol {
public:
    virtual int numberOfSections(CollectionView&) { return 1; }
    virtual int numberOfItems(CollectionView&, int section) = 0;
    // Asked each time an item comes into view; return a dequeued cell.
    virtual CollectionViewCell* cellForItem(CollectionView&, const IndexPath& indexPath) = 0;
    // A header or footer for a section whose layout gives it a size.
    virtual QWidget* viewForSupplementary(CollectionView&, SupplementaryKind, int section)
    {
        (void)section;
        return nullptr;
    }
};

// What a collection view asks and tells about its items.
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    // std::nullopt: the layout's itemSize (or sectionInset).
    virtual std::optional<QSizeF> sizeForItem(CollectionView&, FlowLayout&, const IndexPath&) { return std::nullopt; }
    virtual std::optional<QMarginsF> insetForSection(CollectionView&, FlowLayout&, int) { return std::nullopt; }
    virtual void didSelectItem(CollectionView&, const IndexPath&) {}
    virtual void didDeselectItem(CollectionView&, const IndexPath&) {}
};

} // namespace ui
