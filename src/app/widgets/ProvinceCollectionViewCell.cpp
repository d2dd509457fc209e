#include "app/widgets/ProvinceCollectionViewCell.h"

namespace app {

ProvinceCollectionViewCell::ProvinceCollectionViewCell(QWidget* parent) : ui::CollectionViewCell(parent)
{
    m_label = new ui::Label(contentView());
    m_label->setAlignment(Qt::AlignCenter);
    setBackgroundColor(Qt::white);
    setBorder(1.5, QColor(211, 211, 211));
}

void ProvinceCollectionViewCell::resizeEvent(QResizeEvent* event)
{
    ui::CollectionViewCell::resizeEvent(event);
    m_label->setGeometry(contentView()->rect());
}

} // namespace app
