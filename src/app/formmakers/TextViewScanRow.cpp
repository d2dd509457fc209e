#include "app/formmakers/TextViewScanRow.h"

#include "app/formmakers/FormControls.h"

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
    if (m_rightButton)
        placeRightButton(m_rightButton, contentView());
}

} // namespace app
