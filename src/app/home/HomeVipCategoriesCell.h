#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "app/home/Categorycy.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

#include <optional>
#include <vector>

namespace app {

// Who hears the category taps: the index of the button (0 to 7), its address (empty when the
// entry has none) and its caption.
class HomeVipCategoriesCellDelegate : public ui::WeakProtocol {
public:
    virtual void didSelectCategory(int index, const QString& url, const QString& name) = 0;
};

// One category button: icon over caption.
class VipCategoryCell : public ui::CollectionViewCell {
    Q_OBJECT
public:
    explicit VipCategoryCell(QWidget* parent = nullptr);

    // An entry sets the icon and caption; none changes nothing.
    void setCategoryBtnModel(const std::optional<Categorycy>& entry);
    const std::optional<Categorycy>& categoryBtnModel() const { return m_categoryBtnModel; }
    ui::ImageView* imageView() const { return m_imageView; }
    ui::Label* titleLabel() const { return m_titleLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<ui::ImageView> m_imageView;
    QPointer<ui::Label> m_titleLabel;
    std::optional<Categorycy> m_categoryBtnModel;
};

// The home page's first row: eight category buttons in two rows of four. The grid flows in
// columns, so the top row holds items 0, 2, 4, 6 and the bottom row 1, 3, 5, 7.
class HomeVipCategoriesCell : public ui::TableViewCell,
                              public ui::CollectionViewDataSource,
                              public ui::CollectionViewDelegate {
    Q_OBJECT
public:
    explicit HomeVipCategoriesCell(const QString& reuseIdentifier = QStringLiteral("HomeVipCategoriesCell"),
                                   QWidget* parent = nullptr);

    void setDelegate(HomeVipCategoriesCellDelegate* delegate) { m_delegate = delegate; }
    HomeVipCategoriesCellDelegate* delegate() const { return m_delegate.get(); }
    // A present list replaces the one shown at the next layout; none keeps it.
    void setCategoryBtnModel(const std::optional<std::vector<Categorycy>>& list);
    const std::optional<std::vector<Categorycy>>& categoryBtnList() const { return m_categoryBtnList; }
    ui::CollectionView* collectionView() const { return m_collectionView; }

    int numberOfItems(ui::CollectionView&, int section) override;
    ui::CollectionViewCell* cellForItem(ui::CollectionView& view, const ui::IndexPath& indexPath) override;
    void didSelectItem(ui::CollectionView& view, const ui::IndexPath& indexPath) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ui::WeakProtocolRef<HomeVipCategoriesCellDelegate> m_delegate;
    std::optional<std::vector<Categorycy>> m_categoryBtnList;
    QPointer<ui::CollectionView> m_collectionView;
};

} // namespace app
