/*
 * Tests ComputedRows, which fills label rows from an asynchronous count and shows a progress
 * indicator on the screen's view while requests are out. Each request hands its success and
 * failure callbacks to a caller-supplied starter and maps the reply to one string per row. Here
 * the starter only stores the callbacks in a Pending, so the test answers them by hand in any
 * order. The tests check that only the latest request since inputsChanged() is applied, that
 * failures toast but keep the rows, and that a reply after the screen is deleted changes nothing.
 */
#include "FormKitFixture.h"

#include "app/formlist/ComputedRows.h"
#include "app/formmakers/LabelRow.h"

#include <QPointer>

namespace {

// The reply type, mapped to strings in row order: days, then total.
struct Count {
    QString days;
    QString total;
};

// Requests answered by hand, in any order.
struct Pending {
    std::function<void(const Count&)> success;
    app::Failure failure;
};

class ComputedRowsTest : public FormKitTest {
protected:
    void SetUp() override
    {
        FormKitTest::SetUp();
        screen = showInStack(new ui::ViewController);
        days = std::make_shared<app::LabelRow>();
        total = std::make_shared<app::LabelRow>();
        rows = std::make_unique<app::ComputedRows>(screen, std::vector<std::shared_ptr<app::LabelRow>>{days, total});
    }
    void TearDown() override
    {
        // The rows object is destroyed first, before the base fixture's teardown runs.
        rows.reset();
        FormKitTest::TearDown();
    }
    Pending& ask()
    {
        // Each Pending has its own heap slot, so the reference returned stays valid as the vector
        // grows.
        pending.push_back(std::make_unique<Pending>());
        Pending* p = pending.back().get();
        rows->request<Count>([p](auto success, app::Failure failure) { p->success = success, p->failure = failure; },
                             [](const Count& c) { return QStringList{c.days, c.total}; });
        return *p;
    }

    QPointer<ui::ViewController> screen;
    std::shared_ptr<app::LabelRow> days, total;
    std::unique_ptr<app::ComputedRows> rows;
    std::vector<std::unique_ptr<Pending>> pending;
};

TEST_F(ComputedRowsTest, ACountBelongsToTheInputsItWasAskedFor)
{
    // A reply fills the rows and takes the indicator away.
    ask().success({"3", "8"});
    EXPECT_EQ(rows->values(), (QStringList{"3", "8"}));
    EXPECT_FALSE(rows->isRequesting());
    EXPECT_FALSE(probes::hudShown(screen->view()));

    // A changed input empties the rows at once and the reply still on its way is dropped.
    Pending& stale = ask();
    EXPECT_TRUE(probes::hudShown(screen->view()));
    rows->inputsChanged();
    EXPECT_EQ(rows->values(), (QStringList{"", ""}));
    stale.success({"9", "9"});
    EXPECT_EQ(rows->values(), (QStringList{"", ""}));
    EXPECT_FALSE(probes::hudShown(screen->view()));

    // Of two requests only the later one counts, whichever answers first; the indicator stays
    // until both have answered.
    Pending& first = ask();
    Pending& second = ask();
    second.success({"5", "10"});
    EXPECT_TRUE(probes::hudShown(screen->view()));
    first.success({"1", "1"});
    EXPECT_EQ(rows->values(), (QStringList{"5", "10"}));
    EXPECT_FALSE(probes::hudShown(screen->view()));
}

TEST_F(ComputedRowsTest, AFailureSaysWhyAndKeepsTheRows)
{
    ask().success({"3", "8"});
    // Code 9 here gives a toast carrying the message, not the remote-login alert.
    ask().failure(9, QStringLiteral("账号在其他设备登录"));
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("账号在其他设备登录"));
    EXPECT_EQ(rows->values(), (QStringList{"3", "8"}));
    EXPECT_EQ(probes::alertTitle(), QString());

    // A superseded request's failure says nothing.
    ui::Toast::clearRecord();
    Pending& stale = ask();
    rows->inputsChanged();
    stale.failure(-2, QStringLiteral("网络错误!"));
    EXPECT_EQ(ui::Toast::lastMessage(), QString());
}

TEST_F(ComputedRowsTest, AReplyToAClosedScreenChangesNothing)
{
    auto* closed = new ui::ViewController;
    app::ComputedRows counts(closed, {days});
    std::function<void(const Count&)> late;
    counts.request<Count>([&late](auto success, app::Failure) { late = success; },
                          [](const Count& c) { return QStringList{c.days}; });
    delete closed;
    late({"3", "8"});
    // The deleted screen's rows keep their initial empty string.
    EXPECT_EQ(counts.values(), (QStringList{""}));
}

} // namespace
