#include "app/formmakers/headerfooters/ButtonFooter.h"

namespace app {

ButtonFooterView::ButtonFooterView(QWidget* parent)
    : BaseHeaderFooterView(parent)
{
    construct();
}

void ButtonFooterView::setup()
{
    m_button = new ui::Button(contentView());
    QFont font = m_button->font();
    font.setPointSizeF(17);
    m_button->setTitleFont(font);
    m_button->setTitleColor(Qt::white, ui::ControlState::Normal);
    m_button->setTitleColor(Qt::lightGray, ui::ControlState::Highlighted);
    m_button->setCornerRadius(5);
}

void ButtonFooterView::layoutSubviews()
{
    if (!m_button)
        return;
    const int w = contentView()->width();
    const int h = contentView()->height();
    m_button->setGeometry(16, (h - 50) / 2, std::max(0, w - 32), 50);
}

} // namespace app
