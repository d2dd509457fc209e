/*
 * Creates the text-field-with-buttons cell: a title, a left-aligned black field in the 16-point
 * system font, and two buttons. Layout places the field after the title and ends it 66 points from
 * the right, where the left button sits.
 */
#include "app/formmakers/TextFieldButtonRow.h"

#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/formmakers/FormControls.h"

#include <algorithm>

namespace app {

TextFieldButtonCell::TextFieldButtonCell(QWidget* parent)
    : BaseCell(parent)
{
    construct();
}

void TextFieldButtonCell::setup()
{
    BaseCell::setup();
    m_titleLabel = makeTitleLabel(contentView());
    m_textField = new ui::TextField(contentView());
    m_textField->setBackgroundColor(Qt::transparent);
    m_textField->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_textField->setTextColor(colors::black);
    m_textField->setFont(systemFont16());
    m_rightButton = new ui::Button(contentView());
    m_leftButton = new ui::Button(contentView());
}

void TextFieldButtonCell::layoutSubviews()
{
    if (!m_titleLabel || !m_textField || !m_leftButton || !m_rightButton)
        return;
    const int w = contentView()->width();
    const int h = contentView()->height();
    // The title starts at 16 and gets the width placeTitle returns (98 points reserved), then a
    // 16-point gap. A title 80 wide puts the field at 112.
    const int fieldLeft = 16 + placeTitle(m_titleLabel, contentView(), 98) + 16;
    const int fieldRight = w - 66;
    // std::max keeps the width non-negative when a narrow row puts fieldLeft past fieldRight.
    m_textField->setGeometry(fieldLeft, 0, std::max(0, fieldRight - fieldLeft), h);
    placeRightButton(m_rightButton, contentView());
    // The 20 x 20 left button is centred on the field's right end, 10 points each side, and
    // centred vertically.
    m_leftButton->setGeometry(fieldRight - 10, (h - 20) / 2, 20, 20);
}

} // namespace app
