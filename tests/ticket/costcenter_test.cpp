/*
 * Drives the cost-centre picker inside a navigation stack whose root, an Opener, is also the
 * picker's delegate and records every selectCostcenter call. The picker asks the server again each
 * time it appears, so a reply is queued before each appearance. The test then checks the rows
 * after each load, the toast on a failed load, and that a tap hands back the entry's value with
 * the picker's pageflag before popping to the opener.
 */
#include "support/SignedInScreenTest.h"

#include "app/ticket/CostcenterViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toast.h"
#include "support/InputProbes.h"
#include "support/ScreenProbes.h"

#include <QPointer>

namespace {

using Json = nlohmann::json;
using CostcenterPicker = SignedInScreenTest;

// Serves as both the root screen and the delegate, so the test can see what the picker hands back
// and that the opener ends up on top again.
struct Opener : ui::ViewController, app::costcengterDelegate {
    void selectCostcenter(const QString& costcenter, const QString& pageflag) override
    {
        picks.append({costcenter, pageflag});
    }
    // One {costcenter, pageflag} pair per call, in call order.
    QList<QStringList> picks;
};

TEST_F(CostcenterPicker, ReloadsOnEachAppearanceAndHandsBackTheTappedEntry)
{
    const char* at = "/notesdp/getCostcenter";
    // The second item is an empty object, yet the wait below expects two rows, so an item without
    // cbzx still makes a row.
    server.replyJson(path(at), {{"code", 1}, {"checkitems", {{{"cbzx", "CC10 资讯处"}}, Json::object()}}});
    auto* opener = new Opener;
    auto* nav = new ui::NavigationController(opener);
    window->setRootViewController(nav);
    QPointer<app::CostcenterViewController> picker = new app::CostcenterViewController;
    picker->pageflag = QStringLiteral("2");
    picker->setDelegate(opener);
    nav->push(picker, false);
    ASSERT_TRUE(probes::waitUntil([&] { return picker->rowCount() == 2; }, probes::kWaitCeilingMs));
    EXPECT_EQ(server.lastRequest().form().value(QStringLiteral("costCenter")), QStringLiteral("CC10"));

    // Back from a screen above it, the picker asks again; a failure empties it and says why.
    server.replyJson(path(at), {{"code", 1}, {"checkitems", {{{"cbzx", 3}}}}});
    // Pushing a plain screen and popping it makes the picker appear again, which sends a second
    // request and gets the reply just queued, whose numeric cbzx fails to decode.
    nav->push(new ui::ViewController, false);
    nav->pop(false);
    ASSERT_TRUE(waitForRequest(at, 2));
    // A failed load clears the two earlier rows instead of keeping them.
    ASSERT_TRUE(probes::waitUntil([&] { return picker->rowCount() == 0; }, probes::kWaitCeilingMs));
    EXPECT_TRUE(probes::waitUntil([] { return ui::Toast::lastMessage() == QStringLiteral("数据错误!!!"); }, probes::kWaitCeilingMs));

    // The second item has "costcenter" but no "cbzx", so it becomes a row with an empty value;
    // tapping it at {0, 1} hands back an empty QString with pageflag "2".
    server.replyJson(path(at), {{"code", 1}, {"checkitems", {{{"cbzx", "CC10 资讯处"}}, {{"costcenter", "X"}}}}});
    picker->loadList();
    ASSERT_TRUE(probes::waitUntil([&] { return picker->rowCount() == 2; }, probes::kWaitCeilingMs));
    picker->didSelect(*picker->tableView(), {0, 1});
    probes::flushEvents();
    EXPECT_EQ(opener->picks, QList<QStringList>({{QString(), QStringLiteral("2")}}));
    // After the pick the picker has been popped.
    EXPECT_EQ(nav->topViewController(), opener);
}

} // namespace
