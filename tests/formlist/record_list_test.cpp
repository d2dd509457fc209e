/*
 * Tests RecordList through a small list of Items whose rows come from "/items", replied to by the
 * test server. ItemList builds its source with recordSource, using fetchItems as the loader unless
 * told not to fetch, and records selected rows; style() gives the RecordListStyle that each test
 * varies by refresh and failure policy. The fixture sets replies with setItems, counts requests
 * with loads, and pull starts a refresh and waits for the refresh control to stop, so each check
 * sees a settled list.
 */
#include "support/SignedInScreenTest.h"
#include "support/WaitProbes.h"

#include "app/account/AccountScreens.h"
#include "app/core/Request.h"
#include "app/formlist/RecordList.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"

#include <QTest>

namespace {

using Json = nlohmann::json;

struct Item {
    std::optional<QString> name;
    OA_FIELDS(Item, OA_FIELD(name))
};

struct ItemCell : ui::TableViewCell {
    ItemCell()
        : ui::TableViewCell(Style::Default, QStringLiteral("ItemCell"))
        , label(new ui::Label(this))
    {
    }
    // An absent item leaves the label as it was; an item without a name shows an empty string.
    void setModel(const std::optional<Item>& item)
    {
        if (item)
            label->setText(item->name.value_or(QString()));
    }
    ui::Label* label;
};

// Used for replies and request counts; fetchItems posts to the same path.
const char* const kItemsPath = "/items";

void fetchItems(app::ListSuccess<Item> success, app::Failure failure)
{
    app::postList<Item>(QStringLiteral("/items"), app::Json::object(), "items", std::move(success),
                        std::move(failure));
}

class ItemList : public app::RecordList<Item> {
public:
    // With fetches false the source gets no loader, so the list shows only rows handed to it.
    explicit ItemList(app::RecordListStyle style, bool fetches = true)
        : RecordList(std::move(style), app::recordSource<Item, ItemCell>(fetches ? fetchItems : nullptr), nullptr)
    {
    }
    std::vector<int> selected;

protected:
    // Records the row instead of opening anything, so the test can read which selections got
    // through.
    void rowSelected(int row) override { selected.push_back(row); }
};

app::RecordListStyle style(app::ListRefresh refresh, app::ListFailure failure)
{
    app::RecordListStyle s;
    s.cellIdentifier = QStringLiteral("ItemCell");
    // Height 60 is what the failure test reads back from the table's row rect.
    s.rowHeight = 60;
    s.refresh = refresh;
    s.failure = failure;
    return s;
}

class RecordListTest : public SignedInScreenTest {
protected:
    void SetUp() override
    {
        SignedInScreenTest::SetUp();
        app::registerAccountScreens();
    }
    void setItems(std::initializer_list<const char*> names)
    {
        Json items = Json::array();
        for (const char* name : names)
            items.push_back({{"name", name}});
        server.replyJson(path(kItemsPath), {{"code", 1}, {"items", items}});
    }
    int loads() const { return countTo(kItemsPath); }
    // True once the refresh control stops refreshing; false if the wait ceiling passes first.
    bool settled(ItemList* list)
    {
        return probes::waitUntil([list] { return !list->refreshControl()->isRefreshing(); }, probes::kWaitCeilingMs);
    }
    void pull(ItemList* list)
    {
        // Starting the refresh control sends a load, as a user's pull would.
        list->refreshControl()->beginRefreshing();
        ASSERT_TRUE(settled(list));
        probes::flushEvents();
    }
};

TEST_F(RecordListTest, FailurePoliciesKeepOrClearTheRowsAndSayWhy)
{
    struct Case {
        app::ListFailure failure;
        int rowsAfterFailure;
        QString toast;
    };
    // Both keep policies leave the two rows and only the clearing one empties the table; both
    // toasting policies show the reply's msg.
    const Case cases[] = {
        {app::ListFailure::keepsRowsSilently, 2, QString()},
        {app::ListFailure::keepsRowsAndToasts, 2, QStringLiteral("系统维护中")},
        {app::ListFailure::clearsRowsAndToasts, 0, QStringLiteral("系统维护中")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.failure));
        ui::Toast::clearRecord();
        setItems({"甲", "乙"});
        auto* list = showInStack(new ItemList(style(app::ListRefresh::onceWhenLoaded, c.failure)));
        ASSERT_TRUE(probes::waitUntil([&] { return list->tableView()->numberOfRows(0) == 2; }, probes::kWaitCeilingMs));
        // Row 1 of section 0 is the second item, so its label must read 乙.
        auto* cell = dynamic_cast<ItemCell*>(list->tableView()->cellForRow({0, 1}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->label->text(), QStringLiteral("乙"));
        EXPECT_EQ(list->tableView()->rectForRow({0, 1}).height(), 60);

        // A code 0 reply is a failure that carries its msg.
        server.replyJson(path(kItemsPath), {{"code", 0}, {"msg", "系统维护中"}});
        pull(list);
        EXPECT_EQ(list->tableView()->numberOfRows(0), c.rowsAfterFailure);
        EXPECT_EQ(probes::lastToast(), c.toast);
        EXPECT_EQ(probes::alertTitle(), QString());

        // Code 9: the remote-login alert once, never a toast, whatever the policy.
        ui::Toast::clearRecord();
        server.replyJson(path(kItemsPath), {{"code", 9}, {"msg", "elsewhere"}});
        pull(list);
        ASSERT_TRUE(waitForAlert(QStringLiteral("异地登录提醒")));
        EXPECT_EQ(probes::alertMessage(), QStringLiteral("账号在其他设备登录，请重新登录！"));
        EXPECT_EQ(probes::lastToast(), QString());
        probes::presentedAlert()->dismiss(false);
        probes::flushEvents();
        // After the alert is dismissed, a good reply loads its one row and raises no further
        // alert.
        setItems({"丙"});
        pull(list);
        EXPECT_EQ(list->tableView()->numberOfRows(0), 1);
        EXPECT_EQ(probes::alertTitle(), QString());
    }
}

TEST_F(RecordListTest, AFailureBeforeAnyRowsLeavesThemAbsent)
{
    server.replyJson(path(kItemsPath), {{"code", 0}, {"msg", "无数据"}});
    auto* list = showInStack(new ItemList(style(app::ListRefresh::onceWhenLoaded,
                                                app::ListFailure::clearsRowsAndToasts)));
    ASSERT_TRUE(waitForToast(QStringLiteral("无数据")));
    // A failure before any rows leaves data() absent rather than set to an empty list.
    EXPECT_FALSE(list->data().has_value());
    EXPECT_EQ(list->rowCount(), 0);
}

TEST_F(RecordListTest, LoadsWhenLoadedAndOnAppearanceOnlyWhileEmpty)
{
    server.replyJson(path(kItemsPath), {{"code", 1}, {"items", Json::array()}});
    auto* list = push(new ItemList(style(app::ListRefresh::whenLoadedAndWhileEmpty,
                                         app::ListFailure::clearsRowsAndToasts)));
    ASSERT_TRUE(settled(list));
    EXPECT_EQ(loads(), 1);   // the view's load and its first appearance: one request

    const auto leaveAndComeBack = [&] {
        navigation->push(new ui::ViewController, false);
        probes::flushEvents();
        navigation->pop(false);
        probes::flushEvents();
        ASSERT_TRUE(settled(list));
    };
    setItems({"甲"});
    leaveAndComeBack();
    EXPECT_EQ(loads(), 2);   // empty: loads again
    EXPECT_EQ(list->rowCount(), 1);
    leaveAndComeBack();
    // The wait gives any load on appearance time to show up in the count.
    QTest::qWait(100);
    EXPECT_EQ(loads(), 2);   // rows shown: only a pull loads
}

TEST_F(RecordListTest, AListWithoutLoadsShowsTheRowsItIsGiven)
{
    auto* list = new ItemList(style(app::ListRefresh::never, app::ListFailure::keepsRowsSilently), false);
    showInStack(list);
    // With ListRefresh::never and no loader, the list has no refresh control.
    EXPECT_EQ(list->refreshControl(), nullptr);
    list->showRows({Item{QStringLiteral("甲")}, Item{QStringLiteral("乙")}});
    probes::flushEvents();
    EXPECT_EQ(list->tableView()->numberOfRows(0), 2);
    list->didSelect(*list->tableView(), {0, 1});
    list->didSelect(*list->tableView(), {0, 2});   // past the end: ignored
    EXPECT_EQ(list->selected, std::vector<int>{1});
    QTest::qWait(50);
    EXPECT_EQ(loads(), 0);
}

TEST_F(RecordListTest, AReplyAfterTheListHasGoneLandsInTheModelOnly)
{
    server.replyJson(path(kItemsPath), {{"code", 9}, {"msg", "x"}});
    // The 200 ms delay lets the root be replaced before the code 9 reply arrives.
    server.setDelay(path(kItemsPath), 200);
    auto* list = new ItemList(style(app::ListRefresh::onceWhenLoaded, app::ListFailure::clearsRowsAndToasts));
    showInStack(list);
    ASSERT_TRUE(waitForRequest(kItemsPath));
    window->setRootViewController(new ui::ViewController);
    probes::flushEvents();
    ASSERT_TRUE(probes::waitForReplies());
    // The late code 9 reply shows neither the remote-login alert nor a toast once the list has
    // left the window.
    EXPECT_EQ(probes::alertTitle(), QString());
    EXPECT_EQ(probes::lastToast(), QString());
}

} // namespace
