/*
 * Builds and lays out a home-page menu tile: the constructor creates a full-size background
 * holding an aspect-fit icon and a centred one-line caption, and each resize recomputes their
 * frames from the content view's size.
 */
#include "app/home/CollectionViewCell.h"

#include "app/core/Colors.h"
#include "app/home/HomeFonts.h"

namespace app {

CollectionViewCell::CollectionViewCell(QWidget* parent)
    : ui::CollectionViewCell(parent)
{
    m_bgView = new QWidget(contentView());
    m_imageicon = new ui::ImageView(m_bgView);
    m_imageicon->setContentMode(ui::ImageView::ContentMode::AspectFit);
    m_titleLabel = new ui::Label(m_bgView);
    m_titleLabel->setFont(pingFangLight(14));
    m_titleLabel->setTextColor(colors::darkGray);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    setBackgroundColor(colors::white);
}

void CollectionViewCell::resizeEvent(QResizeEvent* event)
{
    ui::CollectionViewCell::resizeEvent(event);
    const int w = contentView()->width();
    const int h = contentView()->height();
    m_bgView->setGeometry(0, 0, w, h);
    // The icon sits a little above the middle, the caption under it.
    const int icon = qMax(1, qMin(w, h) * 2 / 5);
    const int top = (h - icon - 8 - 20) / 2;
    m_imageicon->setGeometry((w - icon) / 2, top, icon, icon);
    m_titleLabel->setGeometry(0, top + icon + 8, w, 20);
}

} // namespace app
