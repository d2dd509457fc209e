/*
 * Builds the plain text field cell with a title label and a transparent, right-aligned field. The
 * cell learns from the row maker whether a title exists and lays the field out after the title or
 * across the whole row.
 */
#include "app/formmakers/TextFieldRow.h"

#include <algorithm>

namespace app {

TextFieldCell::TextFieldCell(QWidget* parent)
    : BaseCell(parent)
{
    construct();
}

void TextFieldCell::setup()
{
    BaseCell::setup();
    m_titleLabel = new ui::Label(contentView());
    m_textField = new ui::TextField(contentView());
    m_textField->setBackgroundColor(Qt::transparent);
    m_textField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TextFieldCell::updateWithRowMaker(RowMaker& rowMaker)
{
    // Set before the base update runs: a null or empty title lets the field span the row.
    m_fieldTakesWidth = !rowMaker.title || rowMaker.title->isEmpty();
    BaseCell::updateWithRowMaker(rowMaker);
}

void TextFieldCell::layoutSubviews()
{
    if (!m_titleLabel || !m_textField)
        return;
    const int w = contentView()->width();
    const int h = contentView()->height();
    const int titleWidth = placeTitle(m_titleLabel, contentView(), 32);
    // For a 375-wide row with a 90-wide title, the field runs from 106 and is 253 wide; without a
    // title it runs from 16 and is 343 wide.
    const int left = m_fieldTakesWidth ? 16 : 16 + titleWidth;
    m_textField->setGeometry(left, 0, std::max(0, w - 16 - left), h);
}

} // namespace app
