/*
 * Implements a check-box row. The cell holds one button placed 16 points in. The row keeps the
 * checked state, redraws the button from it on each update and toggles it on taps while enabled.
 */
#include "app/formmakers/CheckBoxRow.h"

#include "app/core/Colors.h"
#include "app/core/AppImages.h"
#include "app/formmakers/FormControls.h"

namespace app {

CheckBoxCell::CheckBoxCell(QWidget* parent)
    : BaseCell(parent)
{
    construct();
}

void CheckBoxCell::setup()
{
    BaseCell::setup();
    // The title stays black in the normal, disabled and selected states, so a disabled row does
    // not grey its label.
    m_checkButton = new ui::Button(contentView());
    m_checkButton->setTitleColor(colors::black, ui::ControlState::Normal);
    m_checkButton->setTitleColor(colors::black, ui::ControlState::Disabled);
    m_checkButton->setTitleColor(colors::black, ui::ControlState::Selected);
}

void CheckBoxCell::layoutSubviews()
{
    if (m_checkButton)
        m_checkButton->setGeometry(16, 0, 120, contentView()->height());
}

CheckBoxRow::CheckBoxRow(const QString& title)
    : boxTitle(title)
{
    setRowHeight(44);
    // m_tap is the field that runOnTap holds by reference. It goes through toggle(), so the
    // enabled check applies to taps too.
    m_tap = [this] { toggle(); };
}

void CheckBoxRow::cellInitialized(CheckBoxCell& cell)
{
    cell.setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    runOnTap(cell.checkButton(), &cell, QStringLiteral("checkButton:"), lifeToken(), m_tap);
}

void CheckBoxRow::toggle()
{
    if (!enabled())
        return;
    // Flips the state and redraws at once through update().
    checked = !checked;
    update();
}

void CheckBoxRow::update()
{
    RowMaker::update();
    ui::Button* box = cell()->checkButton();
    // Both images are looked up at 20 points on every update. A null pixmap means the image is
    // missing.
    const QPixmap on = appImage(QStringLiteral("checked_filled"), 20);
    const QPixmap off = appImage(QStringLiteral("check_empty"), 20);
    // Without the packaged images the box is drawn as a glyph in front of the title.
    const QString mark = (checked ? on : off).isNull() ? (checked ? QStringLiteral("☑") : QStringLiteral("☐")) : QString();
    box->setImage(checked ? on : off, ui::ControlState::Normal);
    box->setImage(checked ? on : off, ui::ControlState::Disabled);
    // When the images exist the mark is empty, so the title still begins with one space after the
    // image.
    const QString title = mark + QStringLiteral(" ") + boxTitle;
    box->setTitle(title, ui::ControlState::Normal);
    box->setTitle(title, ui::ControlState::Disabled);
    // The button's selected state mirrors `checked`, and its enabled state follows the row, so a
    // disabled row's button takes no presses.
    box->setSelected(checked);
    box->setEnabled(enabled());
}

} // namespace app
