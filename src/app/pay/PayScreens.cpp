/*
 * Wires up the pay screens: registerPayScreens makes three screens creatable by name, and
 * registerPaySnapshots adds three snapshot entries that each build a screen and point it at a
 * local server that never replies. Two of them also load the view and then, on a later main-queue
 * turn, put a sample result and an employee number in place.
 */
#include "app/pay/PayScreens.h"

#include "app/core/GlobalConstants.h"
#include "app/core/TapGuard.h"
#include "app/pay/KaoqingViewController.h"
#include "app/pay/PaySnapshotSamples.h"
#include "app/core/Server.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"

#include <QHostAddress>
#include <QTcpServer>
#include "app/pay/SalaryInfoViewController.h"
#include "app/pay/SalaryViewController.h"
#include "platform/ui/Storyboard.h"

namespace app {

void registerPayScreens()
{
    TapGuard::exemptClass(pay::QueryRadioButton::staticMetaObject);
    mainStoryboard().registerScreen(QStringLiteral("SalaryInfoViewController"),
                                    [] { return new pay::SalaryInfoViewController; });
    mainStoryboard().registerScreen(QStringLiteral("KaoqingViewController"),
                                    [] { return new pay::KaoqingViewController; });
    mainStoryboard().registerScreen(QStringLiteral("SalaryViewController"),
                                    [] { return new pay::SalaryViewController; });
}

namespace {

// Snapshots ask no server: requests go to a local port that takes them and never answers.
void pointPayAtSilentServer(QObject* owner)
{
    // Parented to the screen so Qt deletes it along with the screen; listening with no port picks
    // a free one, which serverPort then reads back.
    auto* silent = new QTcpServer(owner);
    silent->listen(QHostAddress::LocalHost);
    setBaseURL(QStringLiteral("http://127.0.0.1:%1/NotesAPI").arg(silent->serverPort()));
}

} // namespace

void registerPaySnapshots()
{
    registerPayScreens();
    using ui::SnapshotRegistry;
    SnapshotRegistry::add(QStringLiteral("salary-query"), [] {
        auto* screen = new pay::SalaryInfoViewController;
        pointPayAtSilentServer(screen);
        screen->view();
        // Deferred to the main queue after view() has built the table, so the sample and number
        // land on a loaded screen.
        platform::MainQueue::main().runAsync([screen] {
            // showResult sets the lines directly; no request is made for them.
            screen->showResult(pay::sampleSalaryStatement());
            screen->empnotext()->setText(QStringLiteral("E1001"));
            // Row 1 of the sample has three sub-items, so opening it shows an expanded row.
            screen->tableView()->open(1);
        }, screen);
        return new ui::NavigationController(screen);
    });
    SnapshotRegistry::add(QStringLiteral("salary-table"), [] {
        auto* screen = new pay::SalaryViewController;
        // This entry gets only the silent server, with no sample result.
        pointPayAtSilentServer(screen);
        return new ui::NavigationController(screen);
    });
    SnapshotRegistry::add(QStringLiteral("attendance-query"), [] {
        auto* screen = new pay::KaoqingViewController;
        pointPayAtSilentServer(screen);
        screen->view();
        platform::MainQueue::main().runAsync([screen] {
            screen->showResult(pay::sampleAttendanceMonth());
            screen->empnotext()->setText(QStringLiteral("E1001"));
        },
                                             screen);
        return new ui::NavigationController(screen);
    });
}

} // namespace app
