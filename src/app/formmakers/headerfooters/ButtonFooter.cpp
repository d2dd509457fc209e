/*
 * Places the footer's one rounded button across the content view, 16 in from each side, 50 high
 * and centred vertically.
 */
#include "app/formmakers/headerfooters/ButtonFooter.h"

#include <algorithm>

namespace app {

ButtonFooterView::ButtonFooterView(QWidget* parent)
    : BaseHeaderFooterView(parent)
{
    construct();
}

void ButtonFooterView::setup()
{
    m_button = makeRoundedTextButton(contentView());
}

void ButtonFooterView::layoutSubviews()
{
    if (!m_button)
        return;
    const int w = contentView()->width();
    const int h = contentView()->height();
    // In a 60-high footer the button sits at y 5.
    m_button->setGeometry(16, (h - 50) / 2, std::max(0, w - 32), 50);
}

} // namespace app
