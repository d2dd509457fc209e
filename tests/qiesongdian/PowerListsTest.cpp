/*
 * Covers the duty person's list side of the power workflow: a two-tab pager whose pages load their
 * kind of form from checkQSDForDutyMan, the cell that summarises one record, the action sheet a
 * row opens and the pick list of names. SetUp registers FakeRecordScreen under each screen name a
 * list or the pager can open. A test can then read the title of the screen that opened and the
 * formmain and record it was handed. The helpers count list loads, read the last load's key, wait
 * for the refresh control to stop and build a two-piece record as JSON.
 */
#include "PowerFixture.h"

#include "app/core/GlobalConstants.h"
#include "app/qiesongdian/FuheViewController.h"
#include "app/qiesongdian/QiesongdianCell.h"
#include "app/qiesongdian/QiesongdianLists.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Toast.h"
#include "support/ScreenProbes.h"

#include <gtest/gtest.h>

#include <QFontInfo>

using app::Json;
using app::QiesongdianData;

namespace {

// Stands for the screens a row opens: keeps what it was handed.
class FakeRecordScreen : public ui::ViewController, public app::QiesongdianRecordScreen {
public:
    void setQiesongdianForm(const QString& formmain, const QiesongdianData& record) override
    {
        this->formmain = formmain;
        this->record = record;
    }
    // Both stay empty until setQiesongdianForm runs, so an empty record means the screen was
    // opened without data.
    QString formmain;
    std::optional<QiesongdianData> record;
};

class PowerLists : public PowerTest {
protected:
    void SetUp() override
    {
        PowerTest::SetUp();
        // Each name gets a factory that titles the screen with that name, so topScreen()->title()
        // tells which screen opened.
        for (const QString& name : {app::QiesongdianListViewController::ReviewScreen,
                                    app::QiesongdianListViewController::EquipmentScanScreen,
                                    app::QieSongdianViewController::CodeCheckScreen})
            app::mainStoryboard().registerScreen(name, [name] {
                auto* screen = new FakeRecordScreen;
                screen->setTitle(name);
                return screen;
            });
    }
    static QString listPath() { return path("/notesqsd/checkQSDForDutyMan"); }
    int loads() const { return countTo("/notesqsd/checkQSDForDutyMan"); }
    QString lastKey() const
    {
        const auto loads = server.requestsTo(listPath());
        // Returns the key field of the last load ("1" for the first tab, "2" for the second), or
        // "<no load>" when there was none.
        return loads.isEmpty() ? QStringLiteral("<no load>") : loads.back().form().value(QStringLiteral("key"));
    }
    static bool settled(app::QiesongdianListViewController* list)
    {
        // A page counts as settled once its refresh control stops.
        return probes::waitUntil([list] { return !list->refreshControl()->isRefreshing(); }, probes::kWaitCeilingMs);
    }
    // Loads the list again and waits for the reply to land with this many rows.
    void reload(app::QiesongdianListViewController* list, int rows)
    {
        const int before = loads();
        list->loadList();
        ASSERT_TRUE(waitForRequest("/notesqsd/checkQSDForDutyMan", before + 1));
        ASSERT_TRUE(settled(list));
        // The row count is polled until it matches, not read once.
        EXPECT_TRUE(probes::waitUntil([&] { return list->tableView()->numberOfRows(0) == rows; }, probes::kWaitCeilingMs))
            << "rows: " << list->tableView()->numberOfRows(0) << " expected " << rows;
    }
    app::QieSongdianViewController* open()
    {
        // The pager comes from the main storyboard under its class name.
        auto* pager = app::mainStoryboard().instantiate<app::QieSongdianViewController>(
            QStringLiteral("QieSongdianViewController"));
        EXPECT_NE(pager, nullptr);
        push(pager);
        return pager;
    }
    static app::QiesongdianListViewController* page(app::QieSongdianViewController* pager, int i)
    {
        // The cast relies on every page of the pager being a list; i is 0 or 1 for the two tabs.
        return static_cast<app::QiesongdianListViewController*>(pager->viewControllers().at(i));
    }
    static Json form(const char* frmno, const char* scankey = "K1")
    {
        // sbno and pno pair up piece by piece, and description parts are joined on display.
        // rowcount 2 matches the two parts each field holds.
        return {{"frmno", frmno}, {"system", "一号系统"}, {"scankey", scankey}, {"pdsname", "东区&#西区"},
                {"sbno", "A1&#A2"}, {"pno", "P1&#P2"}, {"rowcount", "2"}, {"description", "断开&#挂牌"}};
    }
};

TEST_F(PowerLists, HomeHasTwoTabsThatLoadTheirKindOnEveryAppearance)
{
    server.replyJson(listPath(), {{"code", 1}, {"checkitems", {form("QD1")}}});
    auto* pager = open();
    EXPECT_EQ(pager->title(), QStringLiteral("切送电"));
    EXPECT_EQ(pager->titles(), (QStringList{QStringLiteral("切电承办"), QStringLiteral("送电承办")}));
    ASSERT_TRUE(waitForRequest("/notesqsd/checkQSDForDutyMan", 1));
    ASSERT_TRUE(settled(page(pager, 0)));
    // The first tab loads with key "1" when it appears; selecting the second tab loads with key
    // "2".
    EXPECT_EQ(lastKey(), QStringLiteral("1"));
    EXPECT_EQ(page(pager, 0)->tableView()->numberOfRows(0), 1);

    pager->selectTab(1);
    ASSERT_TRUE(waitForRequest("/notesqsd/checkQSDForDutyMan", 2));
    ASSERT_TRUE(settled(page(pager, 1)));
    EXPECT_EQ(lastKey(), QStringLiteral("2"));

    // The right button opens the code check; coming back loads the shown list again.
    ASSERT_NE(pager->rightBarButton(), nullptr);
    EXPECT_EQ(pager->rightBarButton()->title(), QStringLiteral("扫码"));
    pager->rightBarButtonClick();
    probes::flushEvents();
    ASSERT_EQ(probes::topScreen()->title(), app::QieSongdianViewController::CodeCheckScreen);
    const int before = loads();
    // Popping back to the pager loads the tab in view again, here the second one with key "2".
    ui::NavigationController::popSelf(probes::topScreen(), false);
    probes::flushEvents();
    ASSERT_TRUE(waitForRequest("/notesqsd/checkQSDForDutyMan", before + 1));
    EXPECT_EQ(lastKey(), QStringLiteral("2"));
}

TEST_F(PowerLists, CellShowsTheFormOrNothingWithoutANumber)
{
    struct Case {
        const char* name;
        Json record;
        QStringList lines;   // h11, h12, h21, h31, h41
    };
    Json noCount = form("QD2");
    noCount.erase("rowcount");
    Json badCount = form("QD3");
    badCount["rowcount"] = "-1";
    Json longCount = form("QD4");
    longCount["rowcount"] = "99999999999";
    longCount["pno"] = "P1";
    // Worked through the cell: h21 shows only the first pdsname part. h31 pairs each sbno part
    // with its pno part as sbno/pno, joined by commas, and h41 joins the description parts with
    // commas. A missing or negative rowcount empties only h31. An overflowing rowcount stops at
    // the two sbno parts and leaves the missing pno empty, as in A2/. Without frmno every line is
    // empty.
    const Case cases[] = {
        {"whole", form("QD1"),
         {QStringLiteral("系统名称:一号系统"), QStringLiteral("QD1"), QStringLiteral("配电室:东区"),
          QStringLiteral("设备盘号:A1/P1,A2/P2"), QStringLiteral("处理说明:断开,挂牌")}},
        {"no number", {{"system", "一号系统"}, {"sbno", "A1"}}, {"", "", "", "", ""}},
        {"no count", noCount,
         {QStringLiteral("系统名称:一号系统"), QStringLiteral("QD2"), QStringLiteral("配电室:东区"), "",
          QStringLiteral("处理说明:断开,挂牌")}},
        {"negative count", badCount,
         {QStringLiteral("系统名称:一号系统"), QStringLiteral("QD3"), QStringLiteral("配电室:东区"), "",
          QStringLiteral("处理说明:断开,挂牌")}},
        {"count past the lists", longCount,
         {QStringLiteral("系统名称:一号系统"), QStringLiteral("QD4"), QStringLiteral("配电室:东区"),
          QStringLiteral("设备盘号:A1/P1,A2/"), QStringLiteral("处理说明:断开,挂牌")}},
        {"only a number", {{"frmno", "QD5"}},
         {QStringLiteral("系统名称:"), QStringLiteral("QD5"), QStringLiteral("配电室:"), "",
          QStringLiteral("处理说明:")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto record = app::decodeModel<QiesongdianData>(c.record);
        ASSERT_TRUE(record);
        app::QiesongdianCell cell;
        cell.resize(375, 120);
        cell.setModel(*record);
        const QStringList shown{cell.h11->text(), cell.h12->text(), cell.h21->text(), cell.h31->text(),
                                cell.h41->text()};
        EXPECT_EQ(shown, c.lines);
        // h22 stays empty for every one of these records.
        EXPECT_EQ(cell.h22->text(), QString());
    }
}

TEST_F(PowerLists, FailureEmptiesTheListAndTellsWhy)
{
    server.replyJson(listPath(), {{"code", 1}, {"checkitems", {form("QD1"), form("QD2")}}});
    auto* pager = open();
    auto* cuts = page(pager, 0);
    ASSERT_TRUE(waitForRequest("/notesqsd/checkQSDForDutyMan", 1));
    ASSERT_TRUE(settled(cuts));
    ASSERT_EQ(cuts->tableView()->numberOfRows(0), 2);

    struct Case {
        const char* name;
        Json reply;
        QString toast;
        QString alert;
    };
    // A rowcount sent as a number fails decoding and toasts a data error. Code 4 toasts the
    // reply's msg, and code 9 raises the sign-in-elsewhere alert.
    const Case cases[] = {
        {"mistyped list", {{"code", 1}, {"checkitems", {{{"rowcount", 2}}}}}, QStringLiteral("数据错误!!!"), {}},
        {"server refusal", {{"code", 4}, {"msg", "暂无权限"}}, QStringLiteral("暂无权限"), {}},
        {"signed in elsewhere", {{"code", 9}, {"msg", "x"}}, {}, QStringLiteral("异地登录提醒")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.replyJson(listPath(), {{"code", 1}, {"checkitems", {form("QD1")}}});
        // Each case starts from one row, so the empty list afterwards shows that the failure
        // cleared it.
        reload(cuts, 1);
        ui::Toast::clearRecord();
        server.replyJson(listPath(), c.reply);
        reload(cuts, 0);
        if (!c.toast.isEmpty()) {
            EXPECT_TRUE(waitForToast(c.toast));
        }
        if (!c.alert.isEmpty()) {   // the last case: the alert stays up
            EXPECT_TRUE(waitForAlert(c.alert));
        }
    }
}

TEST_F(PowerLists, RowSheetActsOnTheRecordTappedEvenAfterAShorterReload)
{
    server.replyJson(listPath(),
                     {{"code", 1}, {"checkitems", {form("QD1", "K1"), form("QD2", "K2"), form("QD3", "K3")}}});
    auto* pager = open();
    auto* cuts = page(pager, 0);
    ASSERT_TRUE(waitForRequest("/notesqsd/checkQSDForDutyMan", 1));
    ASSERT_TRUE(settled(cuts));

    struct Case {
        QString action;
        QString screen;
    };
    const Case cases[] = {
        {QStringLiteral("查看切电单"), app::QiesongdianListViewController::ReviewScreen},
        {QStringLiteral("编辑切电单"), app::QiesongdianListViewController::EquipmentScanScreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action.toStdString());
        server.replyJson(listPath(), {{"code", 1}, {"checkitems", {form("QD2", "K2"), form("QD1", "K1")}}});
        reload(cuts, 2);
        // Row 1 of the reordered list is QD1 with key K1.
        cuts->didSelect(*cuts->tableView(), {0, 1});
        ASSERT_TRUE(waitForAlert(QStringLiteral("请选择查看或者编辑")));
        EXPECT_EQ(probes::alertActions(),
                  (QStringList{QStringLiteral("查看切电单"), QStringLiteral("编辑切电单"), QStringLiteral("取消")}));
        // A reload lands under the sheet: one form, another one.
        server.replyJson(listPath(), {{"code", 1}, {"checkitems", {form("QD9", "K9")}}});
        reload(cuts, 1);
        // The action still opens QD1 with K1 even though the table now holds only QD9. The sheet
        // acts on the record taken at the tap and passes the first tab's formmain "1".
        ASSERT_TRUE(probes::tapAlertAction(c.action));
        probes::flushEvents();
        auto* opened = probes::topScreenAs<FakeRecordScreen>();
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->title(), c.screen);
        EXPECT_EQ(opened->formmain, QStringLiteral("1"));
        ASSERT_TRUE(opened->record);
        EXPECT_EQ(opened->record->frmno, QStringLiteral("QD1"));
        EXPECT_EQ(opened->record->scankey, QStringLiteral("K1"));
        ui::NavigationController::popSelf(opened, false);
        probes::flushEvents();
        // Coming back makes the list load again; waiting for that load keeps it from overlapping
        // the next case's reload.
        ASSERT_TRUE(settled(cuts));
    }
}

// Records what the pick list hands back.
class Picker : public QObject, public app::FuheDelegate {
public:
    // Keeps each name and flag pair in the order the list calls back.
    void selectFuhe(const QString& name, const QString& flag) override { picks.append({name, flag}); }
    QList<QPair<QString, QString>> picks;
};

TEST_F(PowerLists, PickListHandsBackTheTappedNameWithItsFlag)
{
    struct Case {
        const char* name;
        std::optional<QString> field;
        bool guardian;
        int row;
        QStringList rows;
        QString flag;
    };
    // An absent field gives one empty row. Names are split on commas, with surrounding spaces
    // kept. The flag is "1" only when setDuardian is set and empty otherwise.
    const Case cases[] = {
        {"absent field", std::nullopt, true, 0, {QString()}, QStringLiteral("1")},
        {"two names, spaces kept", QStringLiteral("李四, 王五"), false, 1,
         {QStringLiteral("李四"), QStringLiteral(" 王五")}, QString()},
        {"guardian", QStringLiteral("赵六"), true, 0, {QStringLiteral("赵六")}, QStringLiteral("1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picker picker;
        auto* list = new app::FuheViewController;
        list->setFuhes(app::FuheViewController::candidates(c.field));
        list->setFuheDelegate(&picker, &picker);
        list->setDuardian = c.guardian;
        push(list);
        ASSERT_EQ(list->tableView()->numberOfRows(0), c.rows.size());
        auto* cell = dynamic_cast<app::FuheCell*>(list->tableView()->cellForRow({0, c.row}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->type->text(), c.rows.at(c.row));
        // Names show at 18 pixels.
        EXPECT_EQ(QFontInfo(cell->type->font()).pixelSize(), 18);
        list->didSelect(*list->tableView(), {0, c.row});
        probes::flushEvents();
        ASSERT_EQ(picker.picks.size(), 1);
        EXPECT_EQ(picker.picks.front().first, c.rows.at(c.row));
        EXPECT_EQ(picker.picks.front().second, c.flag);
        // After handing the pick back, the list closes itself.
        EXPECT_TRUE(probes::waitUntil([&] { return probes::topScreen() != list; }));
    }

    // Without a caller the tap only closes the list.
    auto* alone = new app::FuheViewController;
    alone->setFuhes({QStringLiteral("李四")});
    push(alone);
    alone->didSelect(*alone->tableView(), {0, 0});
    EXPECT_TRUE(probes::waitUntil([&] { return probes::topScreen() != alone; }));
}

} // namespace
