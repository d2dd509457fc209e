/*
 * Builds the home page's category grid: a table cell that hosts a horizontally flowing collection
 * view of eight square VipCategoryCell items, each screenWidth/4 on a side. The controller hands
 * in the category list and reloads the grid. cellForItem fills item n from entry n, and
 * didSelectItem forwards the tapped entry's index, address and caption to the delegate. Sizes come
 * from screenWidth rather than from the cell's width, so the row height the controller gives must
 * equal two item heights.
 */
#include "app/home/HomeVipCategoriesCell.h"

#include "app/core/AppImages.h"
#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/home/HomeFonts.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace app {

namespace {
const QString kItemIdentifier = QStringLiteral("VipCategoryCell");
// The grid always has eight items, whatever the length of the list.
constexpr int kItemCount = 8;

double itemSide()
{
    return screenWidth() / 4;
}
} // namespace

VipCategoryCell::VipCategoryCell(QWidget* parent)
    : ui::CollectionViewCell(parent)
{
    m_imageView = new ui::ImageView(contentView());
    m_imageView->setContentMode(ui::ImageView::ContentMode::AspectFit);
    m_titleLabel = new ui::Label(contentView());
    m_titleLabel->setFont(pingFangLight(14));
    m_titleLabel->setTextColor(colors::darkGray);
    m_titleLabel->setAlignment(Qt::AlignCenter);
}

void VipCategoryCell::setCategoryBtnModel(const std::optional<Categorycy>& entry)
{
    if (!entry)
        return;
    m_categoryBtnModel = entry;
    // The icon side is a quarter of the width minus 70, so 30 on a 400 px screen; qMax keeps it at
    // least 1 on narrow screens. The image is requested at twice the side, 60.
    const int side = qMax(1, int(screenWidth() * 0.25 - 70));
    m_imageView->setImage(appImage(entry->imageicon.value_or(QString()), side * 2).toImage());
    m_titleLabel->setText(entry->labeltext.value_or(QString()));
}

void VipCategoryCell::resizeEvent(QResizeEvent* event)
{
    ui::CollectionViewCell::resizeEvent(event);
    const double side = screenWidth() * 0.25 - 70;
    const int w = contentView()->width();
    // On a 400 px screen the 30 px icon sits at y 15, and the 20 px caption at y 60 ends at 80,
    // inside the 100 px item.
    m_imageView->setGeometry(QRectF((w - side) / 2, 15, side, side).toRect());
    m_titleLabel->setGeometry(0, int(15 + side + 15), w, 20);
}

HomeVipCategoriesCell::HomeVipCategoriesCell(const QString& reuseIdentifier, QWidget* parent)
    : ui::TableViewCell(Style::Default, reuseIdentifier, parent)
{
    m_collectionView = new ui::CollectionView(contentView());
    ui::FlowLayout& layout = m_collectionView->layout();
    // With no inset or spacing, four items of width/4 exactly fill the screen width; the
    // horizontal direction fills columns of two from top to bottom.
    layout.setSectionInset({});
    layout.setMinimumInteritemSpacing(0);
    layout.setMinimumLineSpacing(0);
    layout.setItemSize(QSizeF(itemSide(), itemSide()));
    layout.setScrollDirection(ui::FlowLayout::ScrollDirection::Horizontal);
    m_collectionView->setBackgroundColor(colors::white);
    m_collectionView->setShowsHorizontalScrollIndicator(false);
    m_collectionView->setShowsVerticalScrollIndicator(false);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    m_collectionView->registerCell(kItemIdentifier, [] { return new VipCategoryCell; });
}

void HomeVipCategoriesCell::setCategoryBtnModel(const std::optional<std::vector<Categorycy>>& list)
{
    // An absent list keeps the current one.
    if (list)
        m_categoryBtnList = list;
}

int HomeVipCategoriesCell::numberOfItems(ui::CollectionView&, int)
{
    return kItemCount;
}

ui::CollectionViewCell* HomeVipCategoriesCell::cellForItem(ui::CollectionView& view,
                                                           const ui::IndexPath& indexPath)
{
    auto* cell = static_cast<VipCategoryCell*>(view.dequeueReusableCell(kItemIdentifier));
    cell->setBackgroundColor(colors::white);
    // The thin border on every item draws the grid lines.
    cell->setBorder(0.3, colors::lightGray);
    // A list shorter than the grid leaves its last buttons blank.
    if (m_categoryBtnList && indexPath.item() < int(m_categoryBtnList->size()))
        cell->setCategoryBtnModel((*m_categoryBtnList)[size_t(indexPath.item())]);
    return cell;
}

void HomeVipCategoriesCell::didSelectItem(ui::CollectionView& view, const ui::IndexPath& indexPath)
{
    view.deselectItem(indexPath);
    platform::log::info(QString::number(indexPath.item()));
    HomeVipCategoriesCellDelegate* delegate = m_delegate.get();
    // Without a delegate, or on a blank item, the tap is ignored, so blank buttons open nothing.
    if (!delegate || !m_categoryBtnList || indexPath.item() >= int(m_categoryBtnList->size()))
        return;
    const Categorycy& entry = (*m_categoryBtnList)[size_t(indexPath.item())];
    delegate->didSelectCategory(indexPath.item(), entry.url.value_or(QString()),
                                entry.labeltext.value_or(QString()));
}

void HomeVipCategoriesCell::resizeEvent(QResizeEvent* event)
{
    ui::TableViewCell::resizeEvent(event);
    // The collection view fills the whole content view on each resize.
    m_collectionView->setGeometry(contentView()->rect());
}

} // namespace app
