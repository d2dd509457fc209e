#include "app/formmakers/TextViewScanRow.h"

namespace app {

TextViewScanCell::TextViewScanCell(QWidget* parent)
    : TextViewCell(parent)
{
    setup();
    layoutSubviews();
}

void TextViewScanCell::setup()
{
    // The text view cell made its own controls already; only the button is added here.
    if (!m_rightButton)
        m_rightButton = new ui::Button(contentView());
}

void TextViewScanCell::layoutSubviews()
{
    TextViewCell::layoutSubviews();
    if (!m_rightButton)
        return;
    const int w = contentView()->width();
    const int h = contentView()->height();
    m_rightButton->setGeometry(w - 16 - 30, (h - 30) / 2, 30, 30);
}

} // namespace app
