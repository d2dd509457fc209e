/*
 * Tests the trip-extension list pieces. They cover the cell text built from a record and its
 * applyno gate, and the pending list that shows a packaged JSON file's rows only while its request
 * is outstanding. They also cover the previous-trip picker's reload, summary, selection hand-back
 * and code-9 alert. packageFile() returns a shared, assignable path, so the tests set it for each
 * case and put the shipped value back.
 */
#include "CcyqFixture.h"

#include "app/chucaiyanqidan/ChuchaiyanqiCells.h"
#include "app/chucaiyanqidan/ChuchaiyanqiLists.h"
#include "app/chucaiyanqidan/CostcenterccyqViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toast.h"
#include "support/ScreenProbes.h"

#include <QPointer>
#include <QTemporaryDir>

namespace {

TEST_F(CcyqTest, CellTextsAndTheirGate)
{
    app::ChuchaiyanqiData empty;
    empty.applyno = QString();
    // A present but empty applyno still builds every line with blank values. The fifth line is
    // empty and there is no state.
    const app::FormListCellText blankFields = app::chuchaiyanqiCellText(empty, true);
    EXPECT_EQ(blankFields.lines, QStringList({"延期事由: ", "出差地点: ", "延期天数: ", "延期时间:    -  ", QString()}));
    EXPECT_EQ(blankFields.state, QString());

    app::ChuchaiyanqiData full;
    full.applyno = QStringLiteral("E001");
    full.frmno = QStringLiteral("CCYQ1");
    full.frmstate = QStringLiteral("签核中");
    full.delaydesc = QStringLiteral("调试");
    full.place = QStringLiteral("深圳");
    full.days = QStringLiteral("2");
    full.startdate = QStringLiteral("2026/12/14");
    full.startTime = QStringLiteral("08:30");
    full.enddate = QStringLiteral("2026/12/15");
    full.endTime = QStringLiteral("17:30");
    full.nextsigner = QStringLiteral("Bob");
    const app::FormListCellText text = app::chuchaiyanqiCellText(full, true);
    // The start date and its time are separated by two spaces, and the end by one. Passing false
    // drops the next-signer line, leaving 4 lines.
    EXPECT_EQ(text.lines.value(3), QStringLiteral("延期时间: 2026/12/14  08:30 - 2026/12/15 17:30"));
    EXPECT_EQ(text.lines.value(4), QStringLiteral("下一签办: Bob"));
    EXPECT_EQ(text.formNumber, QStringLiteral("CCYQ1"));
    EXPECT_EQ(app::chuchaiyanqiCellText(full, false).lines.size(), 4);

    // A reused cell keeps nothing of its earlier row when the next lacks the gate field.
    app::ChuchaiyanqiCell cell;
    cell.setModel(full);
    // Resetting applyno makes the same cell clear every line, the number and the state. Nothing
    // from the earlier record remains.
    full.applyno.reset();
    cell.setModel(full);
    for (int i = 0; i < cell.lineCount(); ++i)
        EXPECT_EQ(cell.lineLabel(i)->text(), QString()) << i;
    EXPECT_EQ(cell.formNumberLabel()->text(), QString());
    EXPECT_EQ(cell.stateLabel()->text(), QString());
    // The BH cell variant carries a bohuibutton.
    EXPECT_TRUE(app::ChuchaiyanqiCellBH().bohuibutton());
}

TEST_F(CcyqTest, PendingListShowsThePackageFileUntilTheReplyOnlyWhenThereIsOne)
{
    QTemporaryDir dir;
    const QString fixture = dir.filePath(QStringLiteral("chuchai.json"));
    QFile file(fixture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"([{"applyno": "E001", "frmno": "FILE1"}, {"applyno": "E001", "frmno": "FILE2"}])");
    file.close();
    const QString shipped = app::DaishenpiCCYQViewController::packageFile();
    const char* at = "/notesccyq/checkCCYQForApplyMan";
    struct Case {
        QString file;
        int shownBeforeReply;
    };
    // The two-row fixture shows 2 rows while the reply hangs. The shipped file and a missing file
    // show none, and only then is the refresh control spinning.
    for (const Case& c : {Case{fixture, 2}, Case{shipped, 0}, Case{dir.filePath(QStringLiteral("none.json")), 0}}) {
        SCOPED_TRACE(c.file.toStdString());
        app::DaishenpiCCYQViewController::packageFile() = c.file;
        server.hang(path(at));
        auto* nav = new ui::NavigationController(new ui::ViewController);
        window->setRootViewController(nav);
        QPointer<app::DaishenpiCCYQViewController> list = new app::DaishenpiCCYQViewController;
        nav->push(list, false);
        ASSERT_TRUE(waitForRequest(at));
        probes::flushEvents();
        EXPECT_EQ(list->rowCount(), c.shownBeforeReply);
        EXPECT_EQ(list->refreshControl()->isRefreshing(), c.shownBeforeReply == 0);
        server.clearRequests();
    }
    // The shipped path is restored so later code sees the shared value unchanged.
    app::DaishenpiCCYQViewController::packageFile() = shipped;

    // The reply replaces the file's rows.
    app::DaishenpiCCYQViewController::packageFile() = fixture;
    // One reply row replaces the file's two rows, so the list settles on 1 row, R1.
    server.replyJson(path(at), {{"code", 1}, {"checkitems", {{{"applyno", "E001"}, {"frmno", "R1"}}}}});
    auto* nav = new ui::NavigationController(new ui::ViewController);
    window->setRootViewController(nav);
    QPointer<app::DaishenpiCCYQViewController> list = new app::DaishenpiCCYQViewController;
    nav->push(list, false);
    ASSERT_TRUE(probes::waitUntil([&] { return list->rowCount() == 1; }, probes::kWaitCeilingMs));
    EXPECT_EQ(list->recordAt(0)->frmno, QStringLiteral("R1"));
    app::DaishenpiCCYQViewController::packageFile() = shipped;
}

// Records each previous-trip pick as its four handed-back strings.
struct Opener : ui::ViewController, app::costcengterDelegate2 {
    void selectPreviousTripOrder(const QString& number, const QString& days, const QString& place,
                                 const QString& dates) override
    {
        picks.append({number, days, place, dates});
    }
    QList<QStringList> picks;
};

TEST_F(CcyqTest, PreviousTripPickerReloadsShowsTheSummaryAndHandsBackFourValues)
{
    const char* at = "/notesccyq/getCCDNo";
    // The second order has only a summary. The cell then shows an empty summary, so the label
    // depends on more than ccyqzdhlb.
    const Json orders = {{{"ccyqfrmno", "CCD42"}, {"ccyqzdhlb", "CCD42 深圳 5天"}, {"ccyqtotaldays", "5"},
                          {"ccyqplace", "深圳"}, {"ccyqdate_3", "2026/12/07"}, {"ccyqzdate", "2026/12/11"}},
                         {{"ccyqzdhlb", "没有单号"}}};
    server.replyJson(path(at), {{"code", 1}, {"details", orders}});
    auto* opener = new Opener;
    auto* nav = new ui::NavigationController(opener);
    window->setRootViewController(nav);
    QPointer<app::CostcenterccyqViewController> picker = new app::CostcenterccyqViewController;
    picker->pageflag = QStringLiteral("2");
    picker->setDelegate(opener);
    nav->push(picker, false);
    ASSERT_TRUE(probes::waitUntil([&] { return picker->rowCount() == 2; }, probes::kWaitCeilingMs));
    app::CostcenterccyqCell cell;
    cell.setModel(*picker->recordAt(0));
    EXPECT_EQ(cell.ccyqformno()->text(), QStringLiteral("CCD42 深圳 5天"));
    cell.setModel(*picker->recordAt(1));
    EXPECT_EQ(cell.ccyqformno()->text(), QString());

    // Back from a screen above it, the picker asks again; a reply without "details" empties it.
    server.replyJson(path(at), {{"code", 1}, {"checkitems", orders}});
    // Popping the screen pushed above the picker makes it request the list a second time.
    nav->push(new ui::ViewController, false);
    nav->pop(false);
    ASSERT_TRUE(waitForRequest(at, 2));
    ASSERT_TRUE(probes::waitUntil([&] { return picker->rowCount() == 0; }, probes::kWaitCeilingMs));
    EXPECT_TRUE(probes::waitUntil([] { return ui::Toast::lastMessage() == QStringLiteral("数据错误!!!"); }, probes::kWaitCeilingMs));

    server.replyJson(path(at), {{"code", 1}, {"details", orders}});
    picker->loadList();
    ASSERT_TRUE(probes::waitUntil([&] { return picker->rowCount() == 2; }, probes::kWaitCeilingMs));
    // Row 1 is the order without fields. It hands back empty strings and "-", the two missing
    // dates joined by the dash, and the picker leaves the stack.
    picker->didSelect(*picker->tableView(), {0, 1});
    probes::flushEvents();
    EXPECT_EQ(opener->picks, QList<QStringList>({{"", "", "", "-"}}));
    EXPECT_EQ(nav->topViewController(), opener);

    // Code 9: the remote-login alert, in the lists' wording, over an empty list.
    server.replyJson(path(at), {{"code", 9}, {"msg", "x"}});
    picker = new app::CostcenterccyqViewController;
    nav->push(picker, false);
    ASSERT_TRUE(probes::waitUntil([] { return probes::alertTitle() == QStringLiteral("异地登录提醒"); }, probes::kWaitCeilingMs));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("账号在其他设备登录，请重新登录！"));
    EXPECT_EQ(picker->rowCount(), 0);
}

} // namespace
