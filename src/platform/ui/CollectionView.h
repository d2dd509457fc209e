#pragma once

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ReusePool.h"
#include "platform/ui/ScrollView.h"

#include <QPointer>

#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace ui {

// A grid of items placed by a FlowLayout. Only items in view have cells. Cells and
// supplementary views made by registered factories belong to the view and are reused;
// anything else a data source hands out stays its owner's (shown, hidden, never deleted).
// A tap selects one item (no repeat-tap guard: items are not buttons).
class CollectionView : public ScrollView {
    Q_OBJECT
public:
    using CellFactory = std::function<CollectionViewCell*()>;
    using ViewFactory = std::function<QWidget*()>;

    explicit CollectionView(QWidget* parent = nullptr);
    ~CollectionView() override;

    // Changing the layout needs invalidateLayout() (or reloadData()) to show.
    FlowLayout& layout() { return m_layout; }
    void invalidateLayout();

    CollectionViewDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(CollectionViewDataSource* dataSource);
    CollectionViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(CollectionViewDelegate* delegate);

    void registerCell(const QString& identifier, CellFactory factory);
    CollectionViewCell* dequeueReusableCell(const QString& identifier);
    void registerSupplementaryView(SupplementaryKind kind, const QString& identifier, ViewFactory factory);
    QWidget* dequeueReusableSupplementaryView(SupplementaryKind kind, const QString& identifier);

    void reloadData();
    int numberOfSections();
    int numberOfItems(int section);

    CollectionViewCell* cellForItem(const IndexPath& path);
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell* cell);
    std::optional<IndexPath> indexPathForItem(const QPointF& contentPoint);
    std::vector<IndexPath> indexPathsForVisibleItems();
    QWidget* supplementaryView(SupplementaryKind kind, int section);

    void selectItem(const IndexPath& path);
    void deselectItem(const IndexPath& path);
    std::optional<IndexPath> indexPathForSelectedItem() const { return m_selected; }

    void layoutIfNeeded() override;

protected:
    void contentOffsetChanged() override;
    void boundsChanged() override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct SupplementaryKey {
        SupplementaryKind kind;
        int section;
        friend auto operator<=>(const SupplementaryKey&, const SupplementaryKey&) = default;
    };

    void layoutVisible();
    void retireCell(CollectionViewCell* cell);
    void retireView(QWidget* view);
    void adopt(QWidget* view, bool owned);
    void tap(const IndexPath& path);

    FlowLayout m_layout;
    WeakProtocolRef<CollectionViewDataSource> m_dataSource;
    WeakProtocolRef<CollectionViewDelegate> m_delegate;
    bool m_dataDirty = true;
    bool m_inLayout = false;
    QSizeF m_laidOutBounds;

    std::unordered_map<IndexPath, QPointer<CollectionViewCell>> m_cells;
    std::map<SupplementaryKey, QPointer<QWidget>> m_views;
    ReusePool<QString, CollectionViewCell> m_cellPool;
    ReusePool<std::pair<SupplementaryKind, QString>, QWidget> m_viewPool;
    ForeignViews m_foreign;

    std::optional<IndexPath> m_selected;
    std::optional<IndexPath> m_pressed;
};

} // namespace ui
