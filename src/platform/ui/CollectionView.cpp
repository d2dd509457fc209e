/*
 * Lays out a grid through a FlowLayout and keeps cells and supplementary views only for what
 * intersects the visible rect. reloadData, invalidateLayout and the data source and delegate
 * setters only mark state and ask for layout. layoutIfNeeded does the actual work: it retires
 * everything after a reload, re-prepares the layout when it is invalid or the size changed, then
 * hands off to layoutVisible, which asks the data source for views newly in view and retires those
 * that left. Retired views that came from registered factories go back to the reuse pools; any
 * others are only hidden. Queries lay out first so they see current state, and a left press
 * released without dragging becomes a tap that moves the single selection and notifies the
 * delegate.
 */
#include "platform/ui/CollectionView.h"

#include <QMouseEvent>

#include <cmath>

namespace ui {

namespace {

// Stored on factory-made supplementary views so retireView can rebuild the pool key from the
// widget alone; an empty reuse id marks a view the data source made some other way.
const char* const kReuseProperty = "_ui_reuse_id";
const char* const kKindProperty = "_ui_supplementary_kind";

// Example: x 10.4 with width 20.3 gives left 10 and right round(30.7) = 31, width 21; the next
// item at 30.7 starts at 31, so no column is lost or doubled.
QRect pixelRect(const QRectF& r)
{
    // Edges are rounded, not sizes, so fractional items tile without gaps.
    const int left = int(std::lround(r.left())), top = int(std::lround(r.top()));
    return QRect(left, top, int(std::lround(r.right())) - left, int(std::lround(r.bottom())) - top);
}

} // namespace

CollectionView::CollectionView(QWidget* parent)
    : ScrollView(parent)
{
}

CollectionView::~CollectionView()
{
    // Cleared first so nothing later in teardown can call into the data source or delegate.
    m_dataSource = nullptr;
    m_delegate = nullptr;
    setScrollDelegate(nullptr);
    m_foreign.release(contentView(), [](QWidget* view) { view->hide(); });
}

void CollectionView::setDataSource(CollectionViewDataSource* dataSource)
{
    // Nothing is queried here; reloadData only marks the data dirty for the next layout pass.
    m_dataSource = dataSource;
    reloadData();
}

void CollectionView::setDelegate(CollectionViewDelegate* delegate)
{
    // Sizes and insets come from the delegate, so only the layout is redone; shown cells and the
    // selection are kept.
    m_delegate = delegate;
    setScrollDelegate(delegate);
    invalidateLayout();
}

void CollectionView::invalidateLayout()
{
    m_layout.invalidate();
    setNeedsLayout();
}

void CollectionView::reloadData()
{
    // Unlike invalidateLayout, this also makes the next pass retire every shown view and drop the
    // selection.
    m_dataDirty = true;
    m_layout.invalidate();
    setNeedsLayout();
}

void CollectionView::registerCell(const QString& identifier, CellFactory factory)
{
    m_cellPool.registerFactory(identifier, std::move(factory));
}

CollectionViewCell* CollectionView::dequeueReusableCell(const QString& identifier)
{
    // Pooled cells get prepareForReuse; fresh ones do not. A fresh cell is tagged with its
    // identifier and marked owned so retireCell later returns it to this pool.
    if (CollectionViewCell* cell = m_cellPool.take(identifier)) {
        cell->prepareForReuse();
        return cell;
    }
    CollectionViewCell* cell = m_cellPool.make(identifier);
    // No cell can be made for this identifier, so there is nothing to return.
    if (!cell)
        return nullptr;
    cell->m_reuseIdentifier = identifier;
    cell->m_ownedByView = true;
    cell->hide();
    cell->setParent(contentView());
    return cell;
}

void CollectionView::registerSupplementaryView(SupplementaryKind kind, const QString& identifier, ViewFactory factory)
{
    m_viewPool.registerFactory({kind, identifier}, std::move(factory));
}

QWidget* CollectionView::dequeueReusableSupplementaryView(SupplementaryKind kind, const QString& identifier)
{
    // Pooled supplementary views are returned as they are, with no reuse hook.
    if (QWidget* view = m_viewPool.take({kind, identifier}))
        return view;
    QWidget* view = m_viewPool.make({kind, identifier});
    if (!view)
        return nullptr;
    view->setProperty(kReuseProperty, identifier);
    view->setProperty(kKindProperty, int(kind));
    view->hide();
    view->setParent(contentView());
    return view;
}

void CollectionView::adopt(QWidget* view, bool owned)
{
    m_foreign.adopt(contentView(), view, owned);
}

void CollectionView::layoutIfNeeded()
{
    // Data source and delegate calls, or setContentSize, can reach contentOffsetChanged or
    // boundsChanged, which would re-enter here.
    if (m_inLayout)
        return;
    m_inLayout = true;
    // Data source or delegate callbacks may delete this view; once that happens, no member is
    // touched, so m_inLayout is left as it was.
    QPointer<CollectionView> self(this);
    if (m_dataDirty) {
        m_dataDirty = false;
        // After a reload a path may name a different item, so the selection is dropped and every
        // shown cell and view is retired.
        m_selected.reset();
        shownViews::retireAll(m_cells, [this](const IndexPath&, CollectionViewCell* cell) { retireCell(cell); });
        shownViews::retireAll(m_views, [this](const SupplementaryKey&, QWidget* view) { retireView(view); });
        m_layout.invalidate();
    }
    const QSizeF bounds(width(), height());
    // A pure scroll leaves the layout valid and the size unchanged, so only layoutVisible runs.
    if (!m_layout.isValid() || bounds != m_laidOutBounds) {
        m_laidOutBounds = bounds;
        FlowLayout::Source source;
        auto* ds = m_dataSource.get();
        source.numberOfSections = [this, ds] { return ds ? ds->numberOfSections(*this) : 0; };
        source.numberOfItems = [this, ds](int s) { return ds ? ds->numberOfItems(*this, s) : 0; };
        // A delegate that returns no size falls back to the layout's own itemSize; section insets
        // fall back the same way.
        source.sizeForItem = [this](const IndexPath& p) {
            std::optional<QSizeF> size;
            if (auto* d = m_delegate.get())
                size = d->sizeForItem(*this, m_layout, p);
            return size ? *size : m_layout.itemSize();
        };
        source.insetForSection = [this](int s) {
            std::optional<QMarginsF> inset;
            if (auto* d = m_delegate.get())
                inset = d->insetForSection(*this, m_layout, s);
            return inset ? *inset : m_layout.sectionInset();
        };
        m_layout.prepare(source, bounds);
        setContentSize(m_layout.contentSize());
        // Cells keep their items; only frames change, which layoutVisible applies.
        const auto gone = shownViews::takeLeaving(
            m_cells, [this](const IndexPath& path) { return m_layout.frameForItem(path).isNull(); });
        for (const auto& [path, cell] : gone)
            retireCell(cell);
    }
    if (self)
        layoutVisible();
    if (self)
        m_inLayout = false;
}

void CollectionView::layoutVisible()
{
    // Visible rect in content coordinates: offset (0, 300) with a 320×480 view covers y 300 to
    // 780.
    const QRectF visible(contentOffset(), QSizeF(width(), height()));
    const auto wanted = m_layout.itemsIntersecting(visible);
    const auto leaving = shownViews::takeUnwanted(m_cells, wanted);
    for (const auto& [path, cell] : leaving)
        retireCell(cell);
    auto* ds = m_dataSource.get();
    for (const auto& path : wanted) {
        if (!m_cells.count(path)) {
            CollectionViewCell* cell = ds ? ds->cellForItem(*this, path) : nullptr;
            // A path with no cell is skipped, and the data source is asked again on the next pass.
            if (!cell)
                continue;
            adopt(cell, cell->m_ownedByView);
            // A cell coming back into view takes its selection from m_selected, and any stale
            // highlight from reuse is cleared.
            cell->setSelected(m_selected == path);
            cell->setHighlighted(false);
            m_cells[path] = cell;
            cell->setGeometry(pixelRect(m_layout.frameForItem(path)));
            cell->show();
        }
        if (CollectionViewCell* cell = m_cells[path]) {
            const QRect frame = pixelRect(m_layout.frameForItem(path));
            // Only changed frames are set, so scrolling does not resize every cell again.
            if (cell->geometry() != frame)
                cell->setGeometry(frame);
        }
    }

    for (int s = 0; s < m_layout.numberOfSections(); ++s) {
        for (SupplementaryKind kind : {SupplementaryKind::Header, SupplementaryKind::Footer}) {
            const QRectF frame = kind == SupplementaryKind::Header ? m_layout.frameForHeader(s) : m_layout.frameForFooter(s);
            const SupplementaryKey key{kind, s};
            // An empty frame means the section has no header or footer of that kind.
            const bool want = !frame.isEmpty() && frame.intersects(visible);
            auto it = m_views.find(key);
            if (!want) {
                if (it != m_views.end()) {
                    if (it->second)
                        retireView(it->second);
                    m_views.erase(it);
                }
                continue;
            }
            if (it == m_views.end()) {
                QWidget* view = ds ? ds->viewForSupplementary(*this, kind, s) : nullptr;
                // Even a null view is recorded, so the data source is not asked again while the
                // key stays visible.
                it = m_views.emplace(key, view).first;
                if (view) {
                    // Only views carrying a reuse id came from a factory and belong to this view.
                    adopt(view, !view->property(kReuseProperty).toString().isEmpty());
                    view->setGeometry(pixelRect(frame));
                    view->show();
                    // Raised so headers and footers stay above the cells.
                    view->raise();
                }
            }
            if (it->second && it->second->geometry() != pixelRect(frame))
                it->second->setGeometry(pixelRect(frame));
        }
    }
}

void CollectionView::retireCell(CollectionViewCell* cell)
{
    cell->hide();
    // Cells the data source made itself are only hidden; they stay their owner's.
    if (cell->m_ownedByView)
        m_cellPool.put(cell->m_reuseIdentifier, cell);
}

void CollectionView::retireView(QWidget* view)
{
    view->hide();
    const QString id = view->property(kReuseProperty).toString();
    if (id.isEmpty())
        return;
    m_viewPool.put({SupplementaryKind(view->property(kKindProperty).toInt()), id}, view);
}

void CollectionView::contentOffsetChanged()
{
    // A change made during layout is covered by the layoutVisible call at the end of that pass.
    if (!m_inLayout)
        layoutIfNeeded();
}

void CollectionView::boundsChanged()
{
    if (!m_inLayout)
        layoutIfNeeded();
}

void CollectionView::showEvent(QShowEvent* event)
{
    ScrollView::showEvent(event);
    layoutIfNeeded();
}

int CollectionView::numberOfSections()
{
    layoutIfNeeded();
    return m_layout.numberOfSections();
}

int CollectionView::numberOfItems(int section)
{
    layoutIfNeeded();
    return m_layout.numberOfItems(section);
}

CollectionViewCell* CollectionView::cellForItem(const IndexPath& path)
{
    layoutIfNeeded();
    return shownViews::find(m_cells, path);
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell* cell)
{
    layoutIfNeeded();
    return shownViews::pathOf(m_cells, cell);
}

std::optional<IndexPath> CollectionView::indexPathForItem(const QPointF& point)
{
    layoutIfNeeded();
    // Items are looked up by rect, so the point becomes a tiny one; where items overlap, the first
    // hit wins.
    const auto hits = m_layout.itemsIntersecting(QRectF(point, QSizeF(0.01, 0.01)));
    if (hits.empty())
        return std::nullopt;
    return hits.front();
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems()
{
    layoutIfNeeded();
    return shownViews::sortedPaths(m_cells);
}

QWidget* CollectionView::supplementaryView(SupplementaryKind kind, int section)
{
    layoutIfNeeded();
    return shownViews::find(m_views, SupplementaryKey{kind, section});
}

void CollectionView::selectItem(const IndexPath& path)
{
    layoutIfNeeded();
    // Paths with no frame, such as ones out of range, are ignored.
    if (m_layout.frameForItem(path).isNull())
        return;
    // Only cells in view get the visual change; cells that appear later take it from m_selected in
    // layoutVisible.
    if (m_selected)
        if (auto* old = cellForItem(*m_selected))
            old->setSelected(false);
    m_selected = path;
    if (auto* cell = cellForItem(path))
        cell->setSelected(true);
}

void CollectionView::deselectItem(const IndexPath& path)
{
    // Only the current selection can be deselected; no layout pass is needed for that.
    if (m_selected != path)
        return;
    m_selected.reset();
    if (auto* cell = cellForItem(path))
        cell->setSelected(false);
}

void CollectionView::tap(const IndexPath& path)
{
    QPointer<CollectionView> self(this);
    // Tapping the selected item again skips the deselect, and didSelectItem fires again.
    if (m_selected && *m_selected != path) {
        const IndexPath old = *m_selected;
        deselectItem(old);
        if (auto* d = m_delegate.get())
            d->didDeselectItem(*this, old);
        // didDeselectItem may have destroyed this view.
        if (!self)
            return;
    }
    selectItem(path);
    if (auto* d = m_delegate.get())
        d->didSelectItem(*this, path);
}

void CollectionView::mousePressEvent(QMouseEvent* event)
{
    // Reset before anything else so a press with another button leaves no stale item behind.
    m_pressed.reset();
    ScrollView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The event position is in widget coordinates; adding the content offset turns it into a
    // content point.
    m_pressed = indexPathForItem(event->position() + contentOffset());
    if (m_pressed)
        if (auto* cell = cellForItem(*m_pressed))
            cell->setHighlighted(true);
}

void CollectionView::mouseMoveEvent(QMouseEvent* event)
{
    ScrollView::mouseMoveEvent(event);
    // Once the gesture turns into a drag, the press is cancelled and unhighlighted so the release
    // cannot tap.
    if ((isDragging() || hasPassedDragOn()) && m_pressed) {
        if (auto* cell = cellForItem(*m_pressed))
            cell->setHighlighted(false);
        m_pressed.reset();
    }
}

void CollectionView::mouseReleaseEvent(QMouseEvent* event)
{
    // Read before the base handler runs, so a release that ends a drag is not taken as a tap.
    const bool wasDragging = isDragging();
    ScrollView::mouseReleaseEvent(event);
    const auto pressed = m_pressed;
    m_pressed.reset();
    if (!pressed)
        return;
    if (auto* cell = cellForItem(*pressed))
        cell->setHighlighted(false);
    if (!wasDragging && event->button() == Qt::LeftButton)
        tap(*pressed);
}

} // namespace ui
