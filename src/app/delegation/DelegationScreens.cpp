#include "app/delegation/DelegationScreens.h"

#include "app/contacts/ChangyongBook.h"
#include "app/delegation/ChangyongagentDataModel.h"
#include "app/delegation/ChangyongagentViewController.h"
#include "app/core/GlobalConstants.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/Storyboard.h"

namespace app {

void registerDelegationScreens()
{
    mainStoryboard().registerScreen(QStringLiteral("ChangyongagentViewController"),
                                    [] { return new ChangyongagentViewController; });
}

void registerDelegationSnapshots()
{
    registerDelegationScreens();
    ui::SnapshotRegistry::add(QStringLiteral("delegation-frequent-agents"), [] {
        auto* list = new ChangyongagentViewController;
        list->pageflag = QStringLiteral("1");
        return new ui::NavigationController(list);
    });
}

} // namespace app
