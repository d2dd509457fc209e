#include "app/widgets/CustomMarqueeView.h"

namespace app {

CustomMarqueeView::CustomMarqueeView()
    : m_label(new ui::Label(this))
{
    QFont font;
    font.setPixelSize(20);
    m_label->setFont(font);
    m_label->setGeometry(rect());
}

void CustomMarqueeView::resizeEvent(QResizeEvent*)
{
    m_label->setGeometry(rect());
}

} // namespace app
