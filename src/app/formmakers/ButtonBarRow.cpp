/*
 * Provides a form row of equal-width, filled buttons side by side, with one tap action per button.
 * The row owns the titles and one action slot per title. When its cell is made, the row gives the
 * cell the titles and wires each button to the slot at the same index, so actions set later with
 * onTap still take effect.
 */
#include "app/formmakers/ButtonBarRow.h"

#include "app/core/Colors.h"
#include "app/formmakers/FormControls.h"

#include <algorithm>

namespace app {

ButtonBarCell::ButtonBarCell(QWidget* parent)
    : BaseCell(parent)
{
    construct();
}

void ButtonBarCell::setTitles(const QStringList& titles)
{
    // deleteLater defers each deletion to the event loop, so new titles can be set from inside a
    // button's own tap without deleting that button mid-call.
    for (ui::Button* b : m_buttons)
        b->deleteLater();
    m_buttons.clear();
    for (const QString& title : titles) {
        ui::Button* button = makeRoundedTextButton(contentView());
        button->setTitle(title);
        button->setBackgroundColor(colors::link);
        button->show();
        m_buttons.push_back(button);
    }
    layoutSubviews();
}

void ButtonBarCell::layoutSubviews()
{
    const int n = int(m_buttons.size());
    if (n == 0)
        return;
    const int gap = 16;
    const int w = contentView()->width();
    const int h = contentView()->height();
    // The width left after n + 1 gaps of 16 is shared evenly. Example: width 400 with 3 buttons
    // gives (400 − 64) / 3 = 112 each, at x 16, 144 and 272.
    const int each = std::max(0, (w - gap * (n + 1)) / n);
    // The buttons are at most 36 high and leave at least 8 points of the height free. In a
    // 52-point row they are 36 high and start at y 8.
    const int bh = std::min(36, std::max(0, h - 8));
    for (int i = 0; i < n; ++i)
        m_buttons[i]->setGeometry(gap + i * (each + gap), (h - bh) / 2, each, bh);
}

ButtonBarRow::ButtonBarRow(QStringList titles)
    : m_titles(std::move(titles))
    , m_actions(size_t(m_titles.size()))
{
    // The actions are fields the buttons read at each tap: the list never grows or moves.
    setRowHeight(52);
}

void ButtonBarRow::cellInitialized(ButtonBarCell& cell)
{
    cell.setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell.setTitles(m_titles);
    const auto life = lifeToken();
    // Only as many buttons as the cell made are wired. runOnTap reads the slot at each tap, and
    // the row's life token stops taps once the row is gone.
    for (int i = 0; i < int(cell.buttons().size()); ++i)
        runOnTap(cell.buttons()[size_t(i)], &cell, QStringLiteral("action%1:").arg(i), life,
                 m_actions[size_t(i)]);
}

ui::Button* ButtonBarRow::button(int index)
{
    const auto& buttons = cell()->buttons();
    // An index outside the cell's buttons gives null.
    return index >= 0 && index < int(buttons.size()) ? buttons[size_t(index)] : nullptr;
}

ButtonBarRow& ButtonBarRow::onTap(int index, std::function<void()> action)
{
    // An index without a title is ignored. A second call for the same index replaces the first
    // action.
    if (index >= 0 && index < int(m_actions.size()))
        m_actions[size_t(index)] = std::move(action);
    return *this;
}

void ButtonBarRow::update()
{
    RowMaker::update();
}

} // namespace app
