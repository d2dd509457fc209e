/*
 * Opens a one-column string picker over a screen, starting at a given value and handing the chosen
 * string back.
 */
#include "app/formmakers/ListPick.h"

#include "platform/foundation/Bound.h"
#include "platform/ui/ViewController.h"

namespace app {

ui::StringPickerSheet* presentListPick(ui::ViewController* screen, const QString& title, const QStringList& values,
                                       const std::optional<QString>& current,
                                       std::function<void(const QString&)> picked)
{
    if (!screen)
        return nullptr;
    auto* sheet = new ui::StringPickerSheet(title);
    sheet->setColumns({values});
    sheet->setFirstIndex(0);
    if (current)
        sheet->setSelectedValues({*current});
    sheet->setAutoSelect(true);
    // An empty selection, or a first column with no value, calls nothing.
    sheet->onResult = platform::bound(screen, [picked = std::move(picked)](const ui::StringPickerSheet::Selection& s) {
        if (picked && !s.empty() && s[0] && s[0]->value)
            picked(*s[0]->value);
    });
    // A sheet that did not show and has no parent is deleted later, and null is returned.
    if (!sheet->show(screen) && !sheet->parent()) {
        sheet->deleteLater();
        return nullptr;
    }
    return sheet;
}

} // namespace app
