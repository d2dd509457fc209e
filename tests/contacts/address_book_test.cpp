// The address books: the directory request and its failures, grouping, search, select mode.
#include "ContactsFixture.h"

#include "app/account/MyInfoViewController.h"
#include "app/contacts/AddressBook.h"
#include "app/contacts/AddressTableViewCell.h"
#include "app/contacts/AllhremployeeViewController.h"
#include "app/contacts/ChangyongDataModel.h"
#include "app/contacts/ContactViewController.h"
#include "app/delegation/ChangyongagentDataModel.h"
#include "platform/net/HttpSession.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TextView.h"
#include "support/InputProbes.h"
#include "support/WaitProbes.h"

#include <QFile>
#include <QTest>

using app::AddressBook;
using app::ChangyongBook;
using app::ContactViewController;
using Json = nlohmann::json;

namespace {

// Records what an address book hands back.
class Opener : public app::myDelegate {
public:
    // Each call appends one list, so a test can check both how often and with which names the book
    // handed back.
    void selectContacts(const QStringList& names) override { received.push_back(names); }
    std::vector<QStringList> received;
};

} // namespace

TEST(AddressBookRecord, DecodesStrictlyAndEncodesPresentFieldsInItsOwnKeyOrder)
{
    // Unknown keys are ignored and missing ones stay empty: a record with only username decodes.
    const auto onlyName = app::decodeModel<AddressBook>(Json{{"username", "张三"}, {"other", 1}});
    ASSERT_TRUE(onlyName);
    EXPECT_EQ(onlyName->name, QStringLiteral("张三"));
    EXPECT_FALSE(onlyName->number || onlyName->company || onlyName->dept);
    // A wrong type in any element rejects the whole list, not just that element.
    EXPECT_FALSE(app::decodeModelList<AddressBook>(Json::array({{{"username", "a"}}, {{"jobnumber", 7}}})))
        << "one number where a text belongs fails the whole list";

    // Set out of key order to show that encoding follows the record's own order (username,
    // jobnumber, ou1, ou2) and leaves absent fields out.
    AddressBook full;
    full.dept = QStringLiteral("d");
    full.company = QStringLiteral("c");
    full.number = QStringLiteral("n");
    full.name = QStringLiteral("a");
    EXPECT_EQ(app::encodeAddressBooks({full, *onlyName}),
              QByteArray(R"([{"username":"a","jobnumber":"n","ou1":"c","ou2":"d"},{"username":"张三"}])"));
}

TEST_F(ContactsTest, TheDirectoryRequestCarriesOnlyVersonMobileAndToken)
{
    server.replyJson(path("/main/allHREmployee"), directory({"甲"}));
    auto* book = openBook(new ContactViewController, "2");
    // The session exists only once the view has loaded and asked; this screen uses 180, the other
    // directory screen 300.
    ASSERT_NE(book->directorySession(), nullptr);
    EXPECT_EQ(book->directorySession()->timeout(), 180);
    // A screen that was never shown has no session.
    EXPECT_EQ(app::AllhremployeeViewController().directorySession(), nullptr) << "no request before the view loads";
    ASSERT_EQ(countTo("/main/allHREmployee"), 1);
    const auto form = server.requestsTo(path("/main/allHREmployee")).first().form();
    // The whole form is compared, so any extra field fails.
    EXPECT_EQ(form, (QMap<QString, QString>{{"verson", "ios"}, {"mobile", "13800000000"}, {"token", "tok-1"}}));
}

TEST_F(ContactsTest, FailedDirectoryRepliesShowTheirToastAndKeepTheDirectory)
{
    // Each broken reply and the toast it must raise. Unreadable or oversized bodies give the
    // network toast. A non-object or a missing code gives the reply-data toast. Another code shows
    // the server's own msg. An absent, null or wrongly typed checkitems gives the data-error
    // toast.
    const struct {
        const char* what;
        QByteArray body;
        QString toast;
    } cases[] = {
        {"not JSON", "<html>", QStringLiteral("网络错误!")},
        {"50 MB", QByteArray(50 * 1024 * 1024, ' ') + "{}", QStringLiteral("网络错误!")},
        {"not a dictionary", "[1,2]", QStringLiteral("返回数据错误")},
        {"no code", R"({"msg":"x"})", QStringLiteral("返回数据错误")},
        {"another code", R"({"code":5,"msg":"服务器忙"})", QStringLiteral("服务器忙")},
        {"checkitems absent", R"({"code":1,"msg":"ok"})", QStringLiteral("数据错误!!!")},
        {"checkitems null", R"({"code":1,"checkitems":null})", QStringLiteral("数据错误!!!")},
        {"a number where a text belongs", R"({"code":1,"checkitems":[{"username":"甲"},{"username":"乙","ou2":3}]})",
         QStringLiteral("数据错误!!!")},
    };
    // A good directory first, so each failure can be checked to leave the two loaded rows in
    // place.
    server.replyJson(path("/main/allHREmployee"), directory({"甲", "乙"}));
    auto* book = openBook(new ContactViewController, "2");
    ASSERT_EQ(book->addressSource().size(), 2u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared every case so the wait below only ends on this case's toast.
        ui::Toast::clearRecord();
        server.reply(path("/main/allHREmployee"), c.body);
        // Asked again directly, without reopening the screen, with an empty parameter object.
        book->requestDirectory(QStringLiteral("/main/allHREmployee"), Json::object());
        // A ceiling, not a goal: 50 MB through loopback takes a while on a busy machine.
        ASSERT_TRUE(probes::waitUntil([] { return !ui::Toast::lastMessage().isEmpty(); }, 2 * probes::kWaitCeilingMs));
        EXPECT_EQ(ui::Toast::lastMessage(), c.toast);
        EXPECT_EQ(book->addressSource().size(), 2u);
        // The progress indicator must be gone after a failure, not left showing.
        EXPECT_FALSE(probes::hudShown(book->view()));
    }
    // None of these failures touches the session token.
    EXPECT_EQ(app::User::shared().token(), QStringLiteral("tok-1"));
}

TEST_F(ContactsTest, CodeNineSignsOutAndForgetsTheTokenWithOnlyAToast)
{
    // Code 9 is the reply that signs the user out.
    server.replyJson(path("/main/allHRnEmployee"), {{"code", 9}, {"msg", "账号在其他设备登录"}});
    auto* book = openBook(new app::AllhremployeeViewController);
    EXPECT_EQ(book->directorySession()->timeout(), 300);
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("账号在其他设备登录"));
    // The token is gone and islogin reads false, yet no alert is presented: the server's message
    // appears only as a toast.
    EXPECT_EQ(app::User::shared().token(), std::nullopt);
    EXPECT_EQ(app::User::shared().islogin(), QStringLiteral("false"));
    EXPECT_EQ(probes::presentedAlert(), nullptr);
}

TEST_F(ContactsTest, AnEmptyDirectoryShowsTheGroupingAlertAndAnEmptyTable)
{
    server.replyJson(path("/main/allHREmployee"), {{"code", 1}, {"checkitems", Json::array()}});
    auto* book = new ContactViewController;
    book->pageflagc = QStringLiteral("2");
    push(book);
    // An empty list is accepted as data, but grouping it raises the alert and the table gets no
    // sections.
    ASSERT_TRUE(probes::waitUntil([] { return probes::alertTitle() == QStringLiteral("提示"); }, probes::kWaitCeilingMs));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("数据源不能为空"));
    EXPECT_EQ(book->tableView()->numberOfSections(), 0);
    EXPECT_TRUE(book->indexDataSource().isEmpty());
}

TEST_F(ContactsTest, NamesAreGroupedByPinyinInitialWithHashLast)
{
    // Latin and Han names group by their first letter or pinyin initial; digits and emoji fall
    // under #, which comes after the letters.
    server.replyJson(path("/main/allHREmployee"), directory({"中文", "Abc", "123", "长江", "张三", "陈静", "😀笑"}));
    auto* book = openBook(new ContactViewController, "2");
    EXPECT_EQ(book->indexDataSource(), (QStringList{"A", "C", "Z", "#"}));
    // Within a group, names sort by pinyin: chang before chen, zhang before zhong.
    const auto& groups = book->allDataSource();
    EXPECT_EQ(names(groups.at("C")), (QStringList{"长江", "陈静"}));
    EXPECT_EQ(names(groups.at("Z")), (QStringList{"张三", "中文"}));
    EXPECT_EQ(names(groups.at("#")), (QStringList{"123", "😀笑"}));
    auto* table = book->tableView();
    EXPECT_EQ(table->numberOfSections(), 4);
    // The index shown beside the table is this same list.
    EXPECT_EQ(table->dataSource()->sectionIndexTitles(*table), book->indexDataSource());
}

TEST_F(ContactsTest, SearchFindsNamesByTextFullPinyinAndInitials)
{
    server.replyJson(path("/main/allHREmployee"), directory({"张三", "张三丰", "李四", "Alice", "长江", "王小明"}));
    auto* book = openBook(new ContactViewController, "2");
    // Matching is case-insensitive: by the text itself, by a prefix of the joined pinyin, or by a
    // run of syllable initials. For example, zs matches both names whose initials begin zs, and xm
    // matches inside wxm. A query that matches nothing gives an empty list.
    const struct {
        const char* query;
        QStringList found;
    } cases[] = {
        {"张三", {"张三", "张三丰"}},
        {"zhangsan", {"张三", "张三丰"}},
        {"ZSF", {"张三丰"}},
        {"zs", {"张三", "张三丰"}},
        {"xm", {"王小明"}},
        {"wangxiao", {"王小明"}},
        {"ali", {"Alice"}},
        {"changj", {"长江"}},
        {"qq", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        book->search(QString::fromUtf8(c.query));
        EXPECT_TRUE(book->isSearch());
        EXPECT_EQ(names(book->searchDataSource()), c.found);
        auto* table = book->tableView();
        EXPECT_EQ(table->numberOfSections(), 1);
        EXPECT_EQ(table->numberOfRows(0), c.found.size());
        EXPECT_TRUE(table->dataSource()->sectionIndexTitles(*table).isEmpty());
        // While searching, results sit in one section with no header height and no index titles.
        EXPECT_EQ(table->rectForHeader(0).height(), 0);
    }
    // An empty query leaves search mode and restores one section per index letter.
    book->search(QString());
    EXPECT_FALSE(book->isSearch());
    EXPECT_EQ(book->tableView()->numberOfSections(), book->indexDataSource().size());
}

TEST_F(ContactsTest, SearchFindsACharacterByEachOfItsReadingsWhileTheIndexKeepsItsFirst)
{
    // Each name starts with a character that has more than one reading.
    server.replyJson(path("/main/allHREmployee"),
                     directory({"曾国藩", "单雄信", "解缙", "仇英", "朴正", "盖聂", "张三"}));
    auto* book = openBook(new ContactViewController, "2");
    // Every reading is searchable, in full, as a prefix, by initials, or from inside the joined
    // pinyin: anxi lies within danxiongxin. ceguo finds nothing, since it is not part of any whole
    // joined reading such as cengguofan.
    const struct {
        const char* query;
        QStringList found;
    } cases[] = {
        {"zeng", {"曾国藩"}},   {"ceng", {"曾国藩"}},   {"zgf", {"曾国藩"}}, {"cgf", {"曾国藩"}},
        {"shan", {"单雄信"}},   {"danx", {"单雄信"}},   {"sxx", {"单雄信"}}, {"xiej", {"解缙"}},
        {"jiej", {"解缙"}},     {"qiu", {"仇英"}},      {"qy", {"仇英"}},    {"piao", {"朴正"}},
        {"piaozh", {"朴正"}},   {"ge", {"盖聂"}},       {"gen", {"盖聂"}},   {"anxi", {"单雄信"}},
        {"zengguofan", {"曾国藩"}}, {"zengguof", {"曾国藩"}}, {"ceguo", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        book->search(QString::fromUtf8(c.query));
        EXPECT_EQ(names(book->searchDataSource()), c.found);
    }
    book->search(QString());
    // The index letter still comes from the first reading.
    EXPECT_EQ(names(book->allDataSource().at("C")), (QStringList{"曾国藩", "仇英"}));
    EXPECT_EQ(names(book->allDataSource().at("D")), QStringList{"单雄信"});
    EXPECT_EQ(names(book->allDataSource().at("P")), QStringList{"朴正"});
}

TEST_F(ContactsTest, ASearchOfSpacesAloneKeepsTheGroupedView)
{
    server.replyJson(path("/main/allHREmployee"), directory({"张三", "李四"}));
    auto* book = openBook(new ContactViewController, "2");
    // Spaces alone count as an empty query, so the two letter groups stay.
    book->search(QStringLiteral("   "));
    EXPECT_FALSE(book->isSearch());
    EXPECT_EQ(book->tableView()->numberOfSections(), 2);
    EXPECT_EQ(book->tableView()->dataSource()->sectionIndexTitles(*book->tableView()), (QStringList{"L", "Z"}));
}

TEST_F(ContactsTest, BadNamesAreGroupedAndSearchedWithoutHarm)
{
    const std::string longName(30000, 'a');   // 10,000 ideographs' worth of UTF-8 bytes
    QString hanName;
    for (int i = 0; i < 10000; ++i)
        hanName.append(QChar(0x4E00 + i % 500));
    // An emoji, a combining accent, Roman numeral characters and an empty name, then the two long
    // names and an entry with no name at all: seven rows.
    Json reply = directory({"😀", "a\u0301b", "ⅩⅢ", ""});
    reply["checkitems"].push_back({{"username", longName}});
    reply["checkitems"].push_back({{"username", hanName.toStdString()}});
    reply["checkitems"].push_back({{"jobnumber", "only a number"}});
    server.replyJson(path("/main/allHREmployee"), reply);
    auto* book = openBook(new ContactViewController, "2");
    // All seven are kept, the nameless one included.
    ASSERT_EQ(book->addressSource().size(), 7u);
    ASSERT_FALSE(book->indexDataSource().isEmpty());
    EXPECT_EQ(book->indexDataSource().last(), QStringLiteral("#"));
    // Only the long Latin name contains aaaa.
    book->search(QStringLiteral("aaaa"));
    EXPECT_EQ(book->searchDataSource().size(), 1u);
    book->search(QStringLiteral("😀"));
    EXPECT_EQ(book->searchDataSource().size(), 1u);
}

TEST_F(ContactsTest, BothListsInsetTheirSeparatorsTwentyPointsEachSide)
{
    server.replyJson(path("/main/allHREmployee"), directory({"张三"}));
    server.replyJson(path("/main/allHRnEmployee"), directory({"李四"}));
    // Empty margins when no cell exists, so a missing row fails the comparison instead of
    // dereferencing null.
    const auto insetOfFirstRow = [](app::DirectoryViewController* book) {
        auto* cell = book->tableView()->cellForRow({0, 0});
        return cell ? cell->separatorInset() : QMarginsF();
    };
    EXPECT_EQ(insetOfFirstRow(openBook(new ContactViewController, "2")), QMarginsF(20, 0, 20, 0));
    // Popped without animation and flushed, so the second book is pushed onto a settled stack.
    navigation->pop(false);
    probes::flushEvents();
    EXPECT_EQ(insetOfFirstRow(openBook(new app::AllhremployeeViewController, "1")), QMarginsF(20, 0, 20, 0));
}

TEST_F(ContactsTest, TheSearchBarShowsItsCancelButtonAndCancelRestoresTheGroups)
{
    server.replyJson(path("/main/allHREmployee"), directory({"张三", "李四"}));
    auto* book = openBook(new ContactViewController, "2");
    auto* bar = book->searchBar();
    EXPECT_EQ(bar->placeholder(), QStringLiteral("搜索"));
    EXPECT_FALSE(bar->showsCancelButton());
    // Typing into the field, not a call to search, is what shows the cancel button.
    probe::type(bar->textField(), QStringLiteral("ls"));
    EXPECT_TRUE(bar->showsCancelButton());
    EXPECT_EQ(bar->cancelButton()->title(), QStringLiteral(" 取 消 "));
    EXPECT_EQ(names(book->searchDataSource()), QStringList{"李四"});
    // Cancel clears the text, leaves search mode and hides the button.
    probe::tap(bar->cancelButton());
    EXPECT_FALSE(bar->showsCancelButton());
    EXPECT_FALSE(book->isSearch());
    EXPECT_TRUE(bar->text().isEmpty());
    EXPECT_EQ(book->tableView()->numberOfSections(), 2);
}

TEST_F(ContactsTest, SelectModeTicksAcrossASearchAndChooseSavesAndHandsBack)
{
    // The list as the opener sees it: 李四 and 王五 are frequent reviewers.
    app::ChangyongDataModel stored;
    // The saved frequent list before the book opens; after choosing it is read back to see the
    // chosen entries stored in the order they were ticked.
    stored.changyongList = {ChangyongBook(QStringLiteral("李四"), QStringLiteral("公司"), QStringLiteral("E1"), QStringLiteral("部门")),
                            ChangyongBook(QStringLiteral("王五"), QStringLiteral("公司"), QStringLiteral("E2"), QStringLiteral("部门"))};
    ASSERT_TRUE(stored.save());

    server.replyJson(path("/main/allHREmployee"), directory({"张三", "李四", "王五", "赵六"}));
    Opener opener;
    auto* book = new ContactViewController;
    // Preselected names and job numbers, kept in parallel: the text view joins the names with
    // commas and their rows show the ticked image.
    book->selectednumbers = {"李四", "王五"};
    book->selectedempnos = {"E1", "E2"};
    book->delegate = &opener;
    openBook(book, "1");
    EXPECT_EQ(book->textview()->toPlainText(), QStringLiteral("李四,王五"));
    auto* table = book->tableView();
    // Section 0 is L, the first index letter, whose single row is the first preselected entry.
    auto* cell = static_cast<app::AddressTableViewCell*>(table->cellForRow({0, 0}));   // L: 李四
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->addressimageModel, QStringLiteral("danxuan-xuanzhong-2.png"));

    // In a search: untick 李四, tick 赵六; then 李四 again, who moves to the end.
    book->search(QStringLiteral("ls"));
    // The ls search leaves one row, the preselected one; tapping it unticks it.
    tapRow(table, {0, 0});
    book->search(QStringLiteral("zl"));
    // The zl search leaves one row, job number E3; tapping it ticks it.
    tapRow(table, {0, 0});
    EXPECT_EQ(static_cast<app::AddressTableViewCell*>(table->cellForRow({0, 0}))->addressimageModel,
              QStringLiteral("danxuan-xuanzhong-2.png"));
    book->cancelSearch();
    // Back in the groups, this tap ticks the first entry again, so it moves after the others:
    // order follows tapping.
    tapRow(table, {0, 0});
    EXPECT_EQ(book->textview()->toPlainText(), QStringLiteral("王五,赵六,李四"));
    // Job numbers stay in step with names, so the ticked-again entry's E1 is last.
    EXPECT_EQ(book->selectedempnos, (QStringList{"E2", "E3", "E1"}));

    // The right bar button chooses: the delegate gets the names once, the list is saved and the
    // book pops.
    probe::tap(book->rightBarButton());
    probes::flushEvents();
    ASSERT_EQ(opener.received.size(), 1u);
    EXPECT_EQ(opener.received[0], (QStringList{"王五", "赵六", "李四"}));
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "the address book went back";
    app::ChangyongDataModel reread;
    reread.load();
    ASSERT_EQ(reread.changyongList.size(), 3u);
    // The newly ticked employee is stored with the full record from the directory, second in the
    // list.
    EXPECT_EQ(reread.changyongList[1], ChangyongBook(QStringLiteral("赵六"), QStringLiteral("公司"), QStringLiteral("E3"), QStringLiteral("部门")));
    EXPECT_EQ(reread.changyongList[2].name, QStringLiteral("李四"));
}

TEST_F(ContactsTest, EmployeesWithoutAJobNumberShareOneTickAndTheBackButtonSavesNothing)
{
    // Two employees with no job number at all.
    Json reply = directory({});
    reply["checkitems"] = Json::array({{{"username", "甲"}}, {{"username", "乙"}}});
    server.replyJson(path("/main/allHRnEmployee"), reply);
    auto* book = openBook(new app::AllhremployeeViewController, "1");
    auto* table = book->tableView();
    const auto mark = [table](const ui::IndexPath& row) {
        auto* cell = static_cast<app::AddressTableViewCell*>(table->cellForRow(row));
        return cell ? cell->addressimageModel.value_or(QString()) : QString();
    };
    tapRow(table, {0, 0});          // 甲 (J) ticks the empty number
    // Ticks are keyed by job number, so the missing one is recorded as an empty string and both
    // rows share it.
    EXPECT_EQ(book->selectedempnos, QStringList{""});
    EXPECT_EQ(mark({0, 0}), QStringLiteral("danxuan-xuanzhong-2.png"));
    EXPECT_EQ(mark({1, 0}), QStringLiteral("danxuan-xuanzhong-2.png")) << "乙 shares the number and its tick";
    tapRow(table, {1, 0});          // 乙 (Y) unticks it
    EXPECT_TRUE(book->selectedempnos.isEmpty());
    EXPECT_EQ(mark({0, 0}), QStringLiteral("danxuan-weixuan-4.png"));
    // Tapping the second row again ticks it, and its name is recorded.
    tapRow(table, {1, 0});
    EXPECT_EQ(book->selectednumbers, QStringList{"乙"});
    // Leaving by back, without choosing, must write no agent file.
    navigation->pop(false);
    probes::flushEvents();
    app::ChangyongagentDataModel agents;
    EXPECT_FALSE(QFile::exists(agents.dataFilePath()));
}

TEST_F(ContactsTest, TheReloadAsksFirstAndThenBypassesStoredReplies)
{
    server.replyJson(path("/main/allHREmployee"), directory({"张三"}));
    auto* book = openBook(new ContactViewController, "2");
    EXPECT_EQ(book->rightBarButton()->title(), QStringLiteral("更新数据"));
    // This screen has one bar button; the other stays null.
    EXPECT_EQ(book->rightBarButtonr(), nullptr);
    probe::tap(book->rightBarButton());
    ASSERT_TRUE(probes::waitUntil([] { return probes::presentedAlert() != nullptr; }));
    EXPECT_EQ(probes::alertTitle(), QStringLiteral("更新数据将会花费较长时间,是否进行更新?"));
    EXPECT_EQ(probes::alertActions(), (QStringList{"取消", "确认"}));
    // Cancel keeps cached replies in use and sends no second request.
    probes::tapAlertAction(QStringLiteral("取消"));
    probes::flushEvents();
    EXPECT_TRUE(book->isloadcached);
    EXPECT_EQ(countTo("/main/allHREmployee"), 1);

    server.replyJson(path("/main/allHREmployee"), directory({"张三", "李四"}));
    probe::tap(book->rightBarButton());
    ASSERT_TRUE(probes::waitUntil([] { return probes::presentedAlert() != nullptr; }));
    // Confirming clears isloadcached and asks again, so the new two-name reply is fetched instead
    // of a stored one.
    probes::tapAlertAction(QStringLiteral("确认"));
    ASSERT_TRUE(probes::waitUntil([&] { return book->addressSource().size() == 2; }, probes::kWaitCeilingMs));
    EXPECT_FALSE(book->isloadcached);
    EXPECT_EQ(countTo("/main/allHREmployee"), 2);
}

TEST_F(ContactsTest, BrowseModeOpensTheCardOfTheTappedEmployee)
{
    Json reply = directory({});
    // Company given, department absent.
    reply["checkitems"] = Json::array({{{"username", "张三"}, {"jobnumber", "E9"}, {"ou1", "公司"}}});
    server.replyJson(path("/main/allHREmployee"), reply);
    auto* book = openBook(new ContactViewController, "2");
    tapRow(book->tableView(), {0, 0});
    auto* card = probes::topScreenAs<app::MyInfoViewController>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->username, QStringLiteral("张三"));
    EXPECT_EQ(card->number, QStringLiteral("E9"));
    // The card shows an empty department instead of a missing value.
    EXPECT_EQ(card->dept, QStringLiteral("")) << "an absent department shows empty";
    // isother marks the card as another employee's.
    EXPECT_EQ(card->isother, true);
}

TEST_F(ContactsTest, AReplyAfterTheScreenClosedChangesNothing)
{
    server.replyJson(path("/main/allHREmployee"), {{"code", 5}, {"msg", "迟到的回复"}});
    // The 300 ms delay lets the screen be popped before the failing reply arrives.
    server.setDelay(path("/main/allHREmployee"), 300);
    auto* book = new ContactViewController;
    push(book);
    ASSERT_TRUE(probes::waitUntil([&] { return countTo("/main/allHREmployee") == 1; }, probes::kWaitCeilingMs));
    navigation->pop(false);
    ASSERT_TRUE(probes::waitForReplies());   // the late reply has landed
    probes::flushEvents();
    // Neither the server's message nor the network toast appears, so a reply for a closed screen
    // is dropped silently.
    EXPECT_FALSE(ui::Toast::messages().contains(QStringLiteral("迟到的回复")));
    EXPECT_FALSE(ui::Toast::messages().contains(QStringLiteral("网络错误!")));
}

TEST_F(ContactsTest, OnlyTheNewestDirectoryRequestCounts)
{
    // The first request gets a one-name reply held back 300 ms.
    server.enqueueJson(path("/main/allHREmployee"), directory({"旧"}));
    server.setDelay(path("/main/allHREmployee"), 300);
    auto* book = new ContactViewController;
    book->pageflagc = QStringLiteral("2");
    push(book);
    ASSERT_TRUE(probes::waitUntil([&] { return countTo("/main/allHREmployee") == 1; }, probes::kWaitCeilingMs));
    server.setDelay(path("/main/allHREmployee"), 0);
    server.replyJson(path("/main/allHREmployee"), directory({"新", "新二"}));
    // A second request without delay overtakes the first.
    book->requestDirectory(QStringLiteral("/main/allHREmployee"), Json::object());
    ASSERT_TRUE(probes::waitUntil([&] { return book->addressSource().size() == 2; }, probes::kWaitCeilingMs));
    // Once the slower reply has landed too, the book still holds the newer two rows and no toast
    // was shown, so the superseded reply is ignored.
    ASSERT_TRUE(probes::waitForReplies());   // the older, slower reply has landed too
    EXPECT_EQ(book->addressSource().size(), 2u);
    EXPECT_TRUE(ui::Toast::messages().isEmpty());
}
