#include "app/delegation/DelegationScreens.h"

#include "app/contacts/AddressBook.h"
#include "app/contacts/ContactsScreens.h"
#include "app/delegation/ChangyongagentDataModel.h"
#include "app/delegation/AgentACMViewController.h"
#include "app/delegation/ChangyongagentViewController.h"
#include "app/delegation/NotesagentViewController.h"
#include "app/core/GlobalConstants.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/foundation/Documents.h"
#include "platform/ui/Storyboard.h"

#include <QTemporaryDir>

namespace app {

void registerDelegationScreens()
{
    mainStoryboard().registerScreen(QStringLiteral("ChangyongagentViewController"),
                                    [] { return new ChangyongagentViewController; });
    mainStoryboard().registerScreen(QStringLiteral("NotesagentViewController"),
                                    [] { return new NotesagentViewController; });
    mainStoryboard().registerScreen(QStringLiteral("AgentACMViewController"),
                                    [] { return new AgentACMViewController; });
}

void registerDelegationSnapshots()
{
    registerDelegationScreens();
    ui::SnapshotRegistry::add(QStringLiteral("delegation-frequent-agents"), [] {
        static QTemporaryDir scratch;
        platform::setDocumentsDirectory(scratch.path());
        ChangyongagentDataModel store;
        for (const AddressBook& record : sampleDirectory()) {
            if (store.changyongList.size() < 3)
                store.changyongList.emplace_back(record.name, record.company, record.number, record.dept);
        }
        store.save();
        auto* list = new ChangyongagentViewController;
        list->pageflag = QStringLiteral("1");
        return new ui::NavigationController(list);
    });
}

} // namespace app
