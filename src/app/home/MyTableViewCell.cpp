/*
 * Implements a table row that shows a title above a non-scrolling grid of square tiles, and serves
 * as that grid's data source and delegate. configure stores the tiles, reloads the grid and
 * measures its content height at the row's width, keeping it in m_collectionViewHeight.
 * heightForWidth, sizeHint and placeViews all derive the row's layout from that stored height. A
 * tapped tile's code goes out through gotoViewControllerCardClosure.
 */
#include "app/home/MyTableViewCell.h"

#include "app/core/AppImages.h"
#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/home/CollectionViewCell.h"


#include <cmath>

namespace app {

namespace {

const QString kTileIdentifier = QStringLiteral("CollectionViewCell");
constexpr int kTitleTop = 10;
constexpr int kTitleHeight = 24;
// The grid starts 6 points below the title: 10 + 24 + 6 = 40.
constexpr int kGridTop = kTitleTop + kTitleHeight + 6;

// A quarter of the screen's width, read once for the whole process.
double tileSide()
{
    // On a 375-wide screen each tile is 93.75 square, so with the zero spacing set below exactly
    // four fill a line.
    static const double side = screenWidth() / 4;
    return side;
}

} // namespace

MyTableViewCell::MyTableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : ui::TableViewCell(Style::Default, reuseIdentifier, parent)
{
    m_titleLabel = new ui::Label(contentView());
    m_titleLabel->setFont(systemFont16());
    m_collectionView = new ui::CollectionView(contentView());
    ui::FlowLayout& layout = m_collectionView->layout();
    layout.setItemSize(QSizeF(tileSide(), tileSide()));
    layout.setMinimumInteritemSpacing(0);
    layout.setMinimumLineSpacing(0);
    layout.setScrollDirection(ui::FlowLayout::ScrollDirection::Vertical);
    layout.setSectionInset({});
    // Scrolling is off because the row grows to the grid's full content height instead.
    m_collectionView->setScrollEnabled(false);
    m_collectionView->setShowsVerticalScrollIndicator(false);
    m_collectionView->setShowsHorizontalScrollIndicator(false);
    m_collectionView->setBackgroundColor(colors::white);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    m_collectionView->registerCell(kTileIdentifier, [] { return new CollectionViewCell; });
    setSeparatorInset(QMarginsF(0, 0, 0, 0));
    m_bottomRule = new QWidget(this);
    m_bottomRule->setAutoFillBackground(true);
    QPalette palette = m_bottomRule->palette();
    palette.setColor(QPalette::Window, colors::cardRule);
    m_bottomRule->setPalette(palette);
}

void MyTableViewCell::configure(const QString& title, const std::vector<Tile>& tiles)
{
    m_titleLabel->setText(title);
    m_images = tiles;
    m_collectionView->reloadData();
    // The grid takes the height of its content, so that every tile shows without scrolling.
    // The row's own width: its content view follows it only once the row is laid out.
    const int width = this->width() > 1 ? this->width() : int(screenWidth());
    // The grid needs a real width before layout so the flow layout can decide how many tiles fit
    // on a line; the height is kept at least 1 so the view is never zero-sized.
    m_collectionView->resize(width, qMax(1, m_collectionView->height()));
    m_collectionView->layoutIfNeeded();
    // For example, 6 tiles at 93.75 on a 375-wide row lay out four then two, giving a content
    // height of 187.5.
    m_collectionViewHeight = m_collectionView->layout().contentSize().height();
    m_collectionView->invalidateLayout();
    placeViews();
    // Tells the table the row's size hint changed, now that heightForWidth returns the new height.
    updateGeometry();
}

int MyTableViewCell::heightForWidth(int) const
{
    // Ignores the width and uses the height measured by the last configure: 40 + 187.5 rounds up
    // to 228. Before any configure it is 40.
    return int(std::ceil(kGridTop + m_collectionViewHeight));
}

QSize MyTableViewCell::sizeHint() const
{
    return QSize(int(screenWidth()), heightForWidth(int(screenWidth())));
}

int MyTableViewCell::numberOfItems(ui::CollectionView&, int)
{
    return int(m_images.size());
}

ui::CollectionViewCell* MyTableViewCell::cellForItem(ui::CollectionView& view, const ui::IndexPath& indexPath)
{
    auto* cell = static_cast<CollectionViewCell*>(view.dequeueReusableCell(kTileIdentifier));
    // Applied on every dequeue, whether the tile is new or reused.
    cell->setBorder(0.3, colors::lightGray);
    // at() throws std::out_of_range for an item past the end; numberOfItems reports
    // m_images.size() so the grid asks only within range.
    const Tile& tile = m_images.at(size_t(indexPath.item()));
    cell->titleLabel()->setText(tile.value(QStringLiteral("name")));
    // The icon is 40% of a tile side, at least 1: 93.75 gives 37. The image is loaded at twice
    // that, 74.
    const int icon = qMax(1, int(tileSide() * 0.4));
    cell->imageicon()->setImage(appImage(tile.value(QStringLiteral("pic")), icon * 2).toImage());
    return cell;
}

void MyTableViewCell::didSelectItem(ui::CollectionView& view, const ui::IndexPath& indexPath)
{
    view.deselectItem(indexPath);
    // The bounds check keeps an out-of-range index from reaching operator[] below, which does no
    // checking.
    if (indexPath.item() < 0 || indexPath.item() >= int(m_images.size()))
        return;
    if (gotoViewControllerCardClosure)
        gotoViewControllerCardClosure(m_images[size_t(indexPath.item())].value(QStringLiteral("vcstring")));
}

void MyTableViewCell::placeViews()
{
    const int width = this->width();
    m_titleLabel->setGeometry(15, kTitleTop, qMax(0, width - 30), kTitleHeight);
    m_collectionView->setGeometry(0, kGridTop, width, int(std::ceil(m_collectionViewHeight)));
    // One device pixel high (a point is a pixel here), over everything else in the row.
    m_bottomRule->setGeometry(0, height() - 1, width, 1);
    m_bottomRule->raise();
}

void MyTableViewCell::resizeEvent(QResizeEvent* event)
{
    ui::TableViewCell::resizeEvent(event);
    // Lays out again after the base class handles the resize, using the height stored by
    // configure.
    placeViews();
}

} // namespace app
