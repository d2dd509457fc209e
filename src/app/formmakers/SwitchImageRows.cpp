/*
 * Builds and lays out the switch cell and the image cell. setup creates each cell's subviews
 * inside its content view. layoutSubviews places them from the content view's current size, and
 * returns early while any subview pointer is null.
 */
#include "app/formmakers/ImageRow.h"
#include "app/formmakers/SwitchRow.h"

#include "app/formmakers/FormControls.h"

#include <algorithm>

namespace app {

SwitchCell::SwitchCell(QWidget* parent)
    : BaseCell(parent)
{
    construct();
}

void SwitchCell::setup()
{
    BaseCell::setup();
    m_titleLabel = makeTitleLabel(contentView());
    m_switchButton = new ui::Switch(contentView());
}

void SwitchCell::layoutSubviews()
{
    if (!m_titleLabel || !m_switchButton)
        return;
    const int w = contentView()->width();
    const int h = contentView()->height();
    const QSize sw = m_switchButton->sizeHint();
    // The switch keeps its preferred size, right edge 16 in, vertically centred: in a 375-wide row
    // a 51-wide switch starts at x 308.
    m_switchButton->setGeometry(w - 16 - sw.width(), (h - sw.height()) / 2, sw.width(), sw.height());
    // The title gets the width left after 32 points of margins and the switch's width.
    placeTitle(m_titleLabel, contentView(), 32 + sw.width());
}

ImageCell::ImageCell(QWidget* parent)
    : BaseCell(parent)
{
    construct();
}

void ImageCell::setup()
{
    BaseCell::setup();
    m_titleLabel = makeTitleLabel(contentView());
    m_coverImageView = new ui::ImageView(contentView());
    m_coverImageView->setCornerRadius(10);
    m_coverImageView->setBackgroundColor(Qt::transparent);
    m_rightButton = new ui::Button(contentView());
}

void ImageCell::layoutSubviews()
{
    if (!m_titleLabel || !m_coverImageView || !m_rightButton)
        return;
    const int h = contentView()->height();
    // Room for the picture and for the button at the right.
    const int titleWidth = placeTitle(m_titleLabel, contentView(), 32 + 60 + 16 + 46);
    // The 60 x 60 picture starts 16 points after the title's end and is centred vertically.
    m_coverImageView->setGeometry(16 + titleWidth + 16, (h - 60) / 2, 60, 60);
    placeRightButton(m_rightButton, contentView());
}

} // namespace app
