#pragma once

#include "app/core/Colors.h"
#include "app/formmakers/TextFieldButtonRow.h"

#include "platform/ui/Button.h"

namespace app {

// A text field row whose value only its pickers set: selecting the row opens the picker
// (onSelected) instead of the keyboard, so a typed value can never skip the picker's rules.
// The right button picks, the left one clears; both are dressed by the screen.
class PickFieldRow final : public TextFieldButtonRowMaker<TextFieldButtonCell> {
public:
    PickFieldRow() { initialized(); }

    bool canBecomeEditing() const override { return false; }
    void cellSelected(const ui::IndexPath&) override
    {
        if (enabled() && onSelected)
            onSelected(*this);
    }
    // Writes the value into the row and shows it.
    void setValue(const QString& value)
    {
        text = value;
        update();
    }
    QString value() const { return text.value_or(QString()); }
    // The usual dress, when the cell is made: "▾" picks, "✕" clears and shows only once there
    // is something to clear (showClear).
    void dressWithPickAndClear()
    {
        cellSetup([](TextFieldButtonCell& cell) {
            cell.rightButton()->setTitle(QStringLiteral("▾"));
            cell.rightButton()->setTitleColor(colors::link);
            cell.leftButton()->setTitle(QStringLiteral("✕"));
            cell.leftButton()->setTitleColor(colors::secondaryText);
            cell.leftButton()->hide();
        });
    }
    void showClear(bool shown)
    {
        cellUpdate([shown](TextFieldButtonCell& cell) { cell.leftButton()->setVisible(shown); });
    }
};

} // namespace app
