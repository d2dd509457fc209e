#pragma once

#include "app/core/AppImages.h"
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
    // The usual dress of a person field, when the cell is made: the add-user image picks, the
    // delete image clears and shows only once there is something to clear (showClear).
    void dressWithPickAndClear()
    {
        cellSetup([](TextFieldButtonCell& cell) {
            cell.rightButton()->setImage(appImage(QStringLiteral("tianjiayonghu.png"), 30));
            cell.leftButton()->setImage(appImage(QStringLiteral("delete.png"), 20));
            cell.leftButton()->hide();
        });
    }
    void showClear(bool shown)
    {
        cellUpdate([shown](TextFieldButtonCell& cell) { cell.leftButton()->setVisible(shown); });
    }
};

} // namespace app
