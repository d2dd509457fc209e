/*
 * Builds one plate-keyboard key: a centred label filling the content view, on white with a light
 * 1.5-wide border and rounded corners of 8.
 */
#include "app/widgets/ProvinceCollectionViewCell.h"

#include "app/core/Colors.h"

namespace app {

ProvinceCollectionViewCell::ProvinceCollectionViewCell(QWidget* parent) : ui::CollectionViewCell(parent)
{
    m_label = new ui::Label(contentView());
    m_label->setAlignment(Qt::AlignCenter);
    setBackgroundColor(colors::white);
    setBorder(1.5, colors::lightBorder);
    setCornerRadius(8);
}

void ProvinceCollectionViewCell::resizeEvent(QResizeEvent* event)
{
    ui::CollectionViewCell::resizeEvent(event);
    // Follows the content view's rect on every resize, so the text stays centred whatever size the
    // collection gives the key.
    m_label->setGeometry(contentView()->rect());
}

} // namespace app
