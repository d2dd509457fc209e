/*
 * Sets up the shared directory screen with "/main/allHREmployee", a 180-second timeout, a
 * ChangyongDataModel store, and select buttons only in select mode.
 */
#include "app/contacts/ContactViewController.h"

#include "app/contacts/ChangyongDataModel.h"

namespace app {

ContactViewController::ContactViewController(QObject* parent)
    : DirectoryViewController({QStringLiteral("/main/allHREmployee"), 180,
                               [] { return std::make_unique<ChangyongDataModel>(); }, false},
                              parent)
{
}

} // namespace app
