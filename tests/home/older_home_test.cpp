/*
 * Tests HomeTableViewController. SetUp answers the head-office notice list with one entry and
 * pushes the screen, and each test then drives its tiles, rows or reply handling. Only tiles 0, 1
 * and 3 open placeholders, and the rest show a toast. The notice reply is stored in gongao, while
 * the rows show fixed text.
 */
#include "HomeFixture.h"

#include "app/home/FeaturePlaceholderViewController.h"
#include "app/home/HomeTableViewController.h"
#include "support/ScreenProbes.h"

using app::Json;

namespace {

class OlderHomeTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        // Set before the screen is pushed so that its first notice request gets this reply.
        server.replyJson(path("/main/notesreceiveZbgg"),
                         {{"code", 1}, {"checkitems", {{{"subject", "不显示"}, {"url", "http://n/1"}}}}});
        screen = showInStack(new app::HomeTableViewController);
    }
    ui::ViewController* top() const { return screen->navigationController()->topViewController(); }

    app::HomeTableViewController* screen = nullptr;
};

TEST_F(OlderHomeTest, TilesOpenThreeScreensAndToastTheRest)
{
    struct Case {
        int item;
        QString opens;   // empty: the toast
    };
    // Only items 0, 1 and 3 open a placeholder, which keeps the tab bar and has no flag property;
    // every other item shows the "not open" toast.
    const Case cases[] = {
        {0, QStringLiteral("薪资查询")}, {1, QStringLiteral("总部公告")}, {2, {}}, {3, QStringLiteral("问卷调查")},
        {4, {}}, {5, {}}, {6, {}}, {7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ui::Toast::clearRecord();
        screen->openTile(c.item);
        if (c.opens.isEmpty()) {
            EXPECT_EQ(top(), screen);
            EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("此功能暂未开通"));
            continue;
        }
        auto* opened = dynamic_cast<app::FeaturePlaceholderViewController*>(top());
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->title(), c.opens);
        EXPECT_FALSE(opened->hidesBottomBarWhenPushed());
        EXPECT_FALSE(opened->property("flag").isValid());
        screen->navigationController()->popToRoot(false);
    }
}

TEST_F(OlderHomeTest, NoticeReplyIsKeptButNotShownAndRowsNameThemselves)
{
    // Waits until the reply is stored before reading the table; row 1 still shows fixed text, not
    // the reply's subject "不显示".
    ASSERT_TRUE(probes::waitUntil([&] { return !screen->gongao().empty(); }, probes::kWaitCeilingMs));
    ui::TableView* notices = screen->tableViewb();
    notices->layoutIfNeeded();
    auto* row = qobject_cast<app::HLableViewCell*>(notices->cellForRow({0, 1}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->titleLabel()->text(), QStringLiteral("这里是公告标题。。。。。。"));

    // Both tables toast the row number counted from 1, so row 3 gives "第4行".
    for (ui::TableView* list : {screen->tableViewb(), screen->tableViewa()}) {
        ui::Toast::clearRecord();
        screen->openRow(*list, 3);
        EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("点击了第4行"));
    }
    // Row 0 of tableViewa opens the questionnaire screen.
    screen->openRow(*screen->tableViewa(), 0);
    ASSERT_NE(top(), screen);
    EXPECT_EQ(top()->title(), QStringLiteral("问卷调查"));
}

TEST_F(OlderHomeTest, RemoteLoginOnTheNoticeRequestAsksToSignInAgain)
{
    // Code 9 on the notice request raises the remote-login alert with a single confirm action. A
    // second screen is pushed so its request gets this reply.
    server.replyJson(path("/main/notesreceiveZbgg"), {{"code", 9}, {"msg", "异地"}});
    showInStack(new app::HomeTableViewController);
    ASSERT_TRUE(probes::waitUntil([] { return probes::alertTitle() == QStringLiteral("异地登录提醒"); }, probes::kWaitCeilingMs));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("账号在其他设备登陆，请重新登录！"));
    EXPECT_EQ(probes::alertActions(), QStringList({QStringLiteral("确认")}));
}

} // namespace
