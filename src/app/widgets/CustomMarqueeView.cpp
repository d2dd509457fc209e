/*
 * A view holding one 20-point label that is resized to cover the whole view whenever the view
 * resizes.
 */
#include "app/widgets/CustomMarqueeView.h"

#include "platform/ui/Font.h"
namespace app {

CustomMarqueeView::CustomMarqueeView()
    : m_label(new ui::Label(this))
{
    QFont font;
    ui::setFontPoints(font, 20);
    m_label->setFont(font);
    m_label->setGeometry(rect());
}

void CustomMarqueeView::resizeEvent(QResizeEvent*)
{
    m_label->setGeometry(rect());
}

} // namespace app
