/*
 * Configures the shared directory screen for the frequent-agent list: the "/main/allHRnEmployee"
 * path, 300, a new ChangyongagentDataModel per store, and true. It reads the screen size once, at
 * creation.
 */
#include "app/contacts/AllhremployeeViewController.h"

#include "app/delegation/ChangyongagentDataModel.h"
#include "platform/ui/Screen.h"

namespace app {

AllhremployeeViewController::AllhremployeeViewController(QObject* parent)
    : DirectoryViewController({QStringLiteral("/main/allHRnEmployee"), 300,
                               [] { return std::make_unique<ChangyongagentDataModel>(); }, true},
                              parent)
    , screenWidth(ui::Screen::width())
    , screenHeight(ui::Screen::height())
{
}

} // namespace app
