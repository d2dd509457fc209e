/*
 * Registers the three delegation screens with the main storyboard and builds three staged screens
 * for the snapshot tool. These are the settings form with sample values, the agent picker fed from
 * a scratch object cache, and the frequent-agent list fed from a scratch documents directory. Each
 * staged screen points the server address at a local listener that never replies, so its loads
 * stay pending instead of failing.
 */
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

#include "app/core/Server.h"
#include "app/core/Toasts.h"
#include "app/formmakers/LabelPerRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ObjectCache.h"
#include "platform/ui/Label.h"

#include <QTcpServer>
#include <QTemporaryDir>

namespace app {

void registerDelegationScreens()
{
    // These identifiers must match the ones passed to instantiate elsewhere; openAgentPicker asks
    // for "AgentACMViewController", for example.
    mainStoryboard().registerScreen(QStringLiteral("ChangyongagentViewController"),
                                    [] { return new ChangyongagentViewController; });
    mainStoryboard().registerScreen(QStringLiteral("NotesagentViewController"),
                                    [] { return new NotesagentViewController; });
    mainStoryboard().registerScreen(QStringLiteral("AgentACMViewController"),
                                    [] { return new AgentACMViewController; });
}

namespace {

// Requests go to a local port that takes them and never answers, so no failure alert covers
// the screen.
void pointAtSilentServer(QObject* owner)
{
    // The listener is owned by the screen, so the port stays open while that screen lives. listen
    // with no port given takes any free port on the loopback address.
    auto* silent = new QTcpServer(owner);
    silent->listen(QHostAddress::LocalHost);
    setBaseURL(QStringLiteral("http://127.0.0.1:%1/NotesAPI").arg(silent->serverPort()));
}

} // namespace

void registerDelegationSnapshots()
{
    // Registration comes first so that screens the snapshots open through the storyboard, such as
    // the agent picker from the settings form, can be instantiated.
    registerDelegationScreens();
    ui::SnapshotRegistry::add(QStringLiteral("delegation-settings"), [] {
        auto* form = new NotesagentViewController;
        pointAtSilentServer(form);
        // The sample values are written on a later pass of the main queue, after the form has been
        // built and shown.
        platform::MainQueue::main().runAsync([form] {
            using Kind = NotesagentViewController::Kind;
            form->companyNameRow().cell()->titleLabel()->setText(QStringLiteral("示例公司"));
            // typeflag "1" is the general kind, so this text goes into the general agent row.
            form->selectAgent(QStringLiteral("长江,Alice Chen"), QStringLiteral("1"));
            form->startRow(Kind::general).cell()->subTitleLabel()->setText(QStringLiteral("2026/12/01"));
            form->endRow(Kind::general).cell()->subTitleLabel()->setText(QStringLiteral("2026/12/31"));
            form->setSwitch(Kind::general, true);
            // typeflag "2" targets the document kind only; the general agent set above stays.
            form->selectAgent(QStringLiteral("Bob"), QStringLiteral("2"));
        }, form);
        // Its loads are never answered: the indicator goes once the screen is up.
        platform::MainQueue::main().runAfter(0.2, [form] { hideLoadingToast(form); }, form);
        return new ui::NavigationController(form);
    });
    ui::SnapshotRegistry::add(QStringLiteral("delegation-agent-picker"), [] {
        // The picker reads the sample directory from a scratch cache, never the user's own.
        static QTemporaryDir scratch;
        // The root is set before the cache is opened and before the picker is built, so both use
        // the scratch directory.
        platform::ObjectCache::setRootDirectory(scratch.path());
        if (auto cache = platform::ObjectCache::open(AgentACMViewController::cacheName)) {
            Json list = Json::array();
            for (const AddressBook& record : sampleDirectory())
                list.push_back(encodeModel(record));
            // The list is stored under the cache name and key the picker reads, so when it answers
            // from its cache it finds this list.
            cache->setObject(list, AgentACMViewController::cacheKey);
        }
        auto* picker = new AgentACMViewController;
        pointAtSilentServer(picker);
        picker->typeflag = QStringLiteral("1");
        const auto directory = sampleDirectory();
        for (const AddressBook& record : directory) {
            // Pre-ticks the first two employees that have a number. Names and numbers are appended
            // in pairs, so the two lists stay index-aligned.
            if (picker->selectednumbers.size() < 2 && record.number) {
                picker->selectednumbers.append(record.name.value_or(QString()));
                picker->selectedempnos.append(*record.number);
            }
        }
        return new ui::NavigationController(picker);
    });
    ui::SnapshotRegistry::add(QStringLiteral("delegation-frequent-agents"), [] {
        static QTemporaryDir scratch;
        // The frequent-agent file is written under this scratch documents directory.
        platform::setDocumentsDirectory(scratch.path());
        ChangyongagentDataModel store;
        for (const AddressBook& record : sampleDirectory()) {
            // At most three sample entries are kept. save() writes them to the file that the list
            // screen then reads.
            if (store.changyongList.size() < 3)
                store.changyongList.emplace_back(record.name, record.company, record.number, record.dept);
        }
        store.save();
        auto* list = new ChangyongagentViewController;
        // "1" is the same pageflag that openFrequentAgentPicker sets for pick mode.
        list->pageflag = QStringLiteral("1");
        return new ui::NavigationController(list);
    });
}

} // namespace app
