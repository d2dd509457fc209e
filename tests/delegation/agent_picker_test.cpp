// The agent picker: its cached directory, its ticks and what it hands back.
#include "DelegationFixture.h"

#include "app/contacts/Person.h"
#include "app/delegation/AgentACMViewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toast.h"
#include "support/WaitProbes.h"

#include <QFile>

using app::Json;
using Picker = app::AgentACMViewController;

namespace {

// Builds a directory reply with code 1 and one checkitems entry per pair. A null name or number
// leaves out username or jobnumber, so {nullptr, "E5"} becomes a person with only a job number.
Json directory(const std::vector<std::pair<const char*, const char*>>& people)
{
    Json items = Json::array();
    for (const auto& [name, number] : people) {
        Json person = {{"ou1", "公司"}, {"ou2", "部门"}};
        if (name)
            person["username"] = name;
        if (number)
            person["jobnumber"] = number;
        items.push_back(person);
    }
    return {{"code", 1}, {"msg", "ok"}, {"checkitems", items}};
}

// Records every selectAgent call in order, so tests can check how many picks arrived and with
// which text and typeflag.
class AgentReceiver : public app::myAgentACMDelegate {
public:
    void selectAgent(const QString& text, const QString& typeflag) override { picks.emplace_back(text, typeflag); }
    std::vector<std::pair<QString, QString>> picks;
};

class AgentPicker : public DelegationTest {
protected:
    void SetUp() override
    {
        DelegationTest::SetUp();
        // Five people: two share one name under different numbers, one name starts with digits and
        // one has no name. The tick and index tests rely on these.
        server.replyJson(path("/main/allHREmployee"),
                         directory({{"长江", "E1"}, {"张伟", "E2"}, {"张伟", "E3"}, {"007特工", "E4"}, {nullptr, "E5"}}));
    }
    // Opens a picker and waits until its list shows (or a toast or alert came instead).
    Picker* open(const char* typeflag = "1")
    {
        auto* picker = new Picker;
        picker->typeflag = QString::fromLatin1(typeflag);
        picker->delegate = &form;
        push(picker);
        // Ends on the first of three things: a filled list, a toast or an alert. The result is not
        // checked here, so each test asserts the outcome it expects.
        probes::waitUntil([&] { return !picker->addressSource().empty() || !ui::Toast::lastMessage().isEmpty()
                                       || !probes::alertTitle().isEmpty(); }, probes::kWaitCeilingMs);
        return picker;
    }
    // Simulates a later run of the application: the memory part is gone, the disk part stays.
    void restart() { platform::ObjectCache::clearMemory(); server.clearRequests(); }
    std::optional<Json> cached()
    {
        // nullopt when the cache cannot be opened or has no entry under cacheKey.
        auto cache = platform::ObjectCache::open(Picker::cacheName);
        return cache ? cache->object(Picker::cacheKey) : std::nullopt;
    }
    static void tap(Picker* picker, const QString& name, int nth = 0)
    {
        // Finds the nth person whose name equals name, with a nameless person counting as empty
        // text. nth is decremented only on a name match, so nth 1 skips the first match and takes
        // the second. The row is then found by pointer identity against personAt, which is what
        // tells two people of the same name apart.
        const auto& all = picker->addressSource();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i]->name.value_or(QString()) != name || nth-- > 0)
                continue;
            for (int s = 0; s < picker->indexDataSource().size(); ++s) {
                for (int r = 0; r < picker->tableView()->numberOfRows(s); ++r) {
                    if (picker->personAt({s, r}) == all[i].get())
                        return picker->didSelect(*picker->tableView(), {s, r});
                }
            }
        }
        ADD_FAILURE() << "no row for " << name.toStdString();
    }
    void confirmReload(Picker* picker)
    {
        picker->rightBarButtonClickr();
        // A failed ASSERT here returns only from this helper; the calling test goes on.
        ASSERT_EQ(probes::alertTitle(), QStringLiteral("更新数据将会花费较长时间,是否进行更新?"));
        ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确认")));
    }

    AgentReceiver form;
};

} // namespace

TEST_F(AgentPicker, TheFirstOpeningStoresTheDirectoryAndLaterOnesSendNothing)
{
    open();
    EXPECT_EQ(countTo("/main/allHREmployee"), 1);
    ASSERT_TRUE(cached());
    EXPECT_EQ(cached()->size(), 5u);
    EXPECT_EQ(server.requestsTo(path("/main/allHREmployee")).front().form().value("verson"), QStringLiteral("ios"));
    EXPECT_FALSE(server.requestsTo(path("/main/allHREmployee")).front().form().contains("PhoneAppType"));

    // After restart only the disk copy remains, so the five people must come from it with no new
    // request.
    restart();
    Picker* again = open();
    EXPECT_EQ(again->addressSource().size(), 5u);
    EXPECT_EQ(countTo("/main/allHREmployee"), 0);
}

TEST_F(AgentPicker, WhatIsNotKeptIsAskedForAgain)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        Json reply;
        int requests;                 // over two openings
        bool alert;                   // "数据源不能为空"
        std::optional<std::size_t> stored;
    };
    const Case cases[] = {
        {"no cache can be opened",
         [this] {
             // A plain file as cache root means no cache can be opened, so neither opening stores
             // anything and both ask the server.
             QFile blocker(m_dir.path() + QStringLiteral("/blocked"));
             blocker.open(QIODevice::WriteOnly);
             platform::ObjectCache::setRootDirectory(blocker.fileName());
         },
         directory({{"长江", "E1"}}), 2, false, std::nullopt},
        {"an empty list", [] {}, directory({}), 2, true, std::nullopt},
        {"a corrupt entry",
         [] {
             // A username that is a number cannot be read. The first opening therefore refetches
             // and overwrites it with two people, and the second opening reads those: one request
             // in all.
             platform::ObjectCache::open(Picker::cacheName)->setObject(Json::array({{{"username", 3}}}), Picker::cacheKey);
         },
         directory({{"长江", "E1"}, {"张伟", "E2"}}), 1, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own cache root, so one case's stored entry cannot satisfy another's;
        // arrange may move the root again.
        platform::ObjectCache::setRootDirectory(m_dir.path() + QStringLiteral("/caches-") + QLatin1String(c.name));
        c.arrange();
        server.replyJson(path("/main/allHREmployee"), c.reply);
        int requests = 0;
        for (int run = 1; run <= 2; ++run) {
            // Restarting before each run, the first one included, makes both openings start
            // without memory entries and with a zero request count.
            restart();
            ui::Toast::clearRecord();
            open();
            requests += countTo("/main/allHREmployee");
            // The alert must be dismissed, or its title would end the wait in the next open at
            // once.
            if (c.alert) {
                EXPECT_EQ(probes::alertTitle(), QStringLiteral("提示"));
                EXPECT_EQ(probes::presentedAlert()->message(), QStringLiteral("数据源不能为空"));
                probes::tapAlertAction(QStringLiteral("确定"));
            }
        }
        EXPECT_EQ(requests, c.requests);
        const auto entry = cached();
        EXPECT_EQ(entry ? std::optional<std::size_t>(entry->size()) : std::nullopt, c.stored);
    }
}

TEST_F(AgentPicker, UpdatingIgnoresTheCopyAndAFailureKeepsIt)
{
    Picker* picker = open();
    server.replyJson(path("/main/allHREmployee"), directory({{"新人", "E9"}}));
    confirmReload(picker);
    // Reload asks the server although a copy exists, so the count reaches 2 and the stored entry
    // becomes the one new person.
    ASSERT_TRUE(probes::waitUntil([&] { return picker->addressSource().size() == 1; }, probes::kWaitCeilingMs));
    EXPECT_EQ(countTo("/main/allHREmployee"), 2);
    EXPECT_EQ(cached()->size(), 1u);

    // A reply without checkitems is a data error. The toast appears, and both the shown list and
    // the stored copy keep the one person.
    server.replyJson(path("/main/allHREmployee"), {{"code", 1}, {"msg", "ok"}});
    confirmReload(picker);
    ASSERT_TRUE(waitForToast(QStringLiteral("数据错误!!!")));
    EXPECT_EQ(picker->addressSource().size(), 1u);
    EXPECT_EQ(cached()->size(), 1u);
}

TEST_F(AgentPicker, TicksFollowNumbersAndChoosingHandsBackTheNames)
{
    Picker* picker = open("2");
    ASSERT_FALSE(picker->indexDataSource().isEmpty());
    // Sections are ordered by initial letter, with # after them all.
    EXPECT_EQ(picker->indexDataSource().front(), QStringLiteral("C"));   // 长江
    EXPECT_EQ(picker->indexDataSource().back(), QStringLiteral("#"));
    ASSERT_EQ(picker->allDataSource().at(QStringLiteral("#")).size(), 2u);   // 007特工 and the nameless

    tap(picker, QStringLiteral("张伟"), 0);
    tap(picker, QStringLiteral("张伟"), 1);
    tap(picker, QStringLiteral("长江"));
    EXPECT_EQ(picker->selectednumbers, (QStringList{QStringLiteral("张伟"), QStringLiteral("张伟"), QStringLiteral("长江")}));
    EXPECT_EQ(picker->textview()->text(), QStringLiteral("张伟,张伟,长江"));
    // Ticking the first same-named person again removes only that entry. Two numbers remain, and
    // the text keeps the second person's name before the other.
    tap(picker, QStringLiteral("张伟"), 0);
    EXPECT_EQ(picker->selectedempnos.size(), 2);
    EXPECT_EQ(picker->textview()->text(), QStringLiteral("张伟,长江"));

    // Confirming calls the delegate once with the comma-joined names and the picker's typeflag,
    // then leaves the picker.
    picker->rightBarButtonClick();
    probes::flushEvents();
    ASSERT_EQ(form.picks.size(), 1u);
    EXPECT_EQ(form.picks.front().first, QStringLiteral("张伟,长江"));
    EXPECT_EQ(form.picks.front().second, QStringLiteral("2"));
    EXPECT_NE(navigation->topViewController(), picker);
}

TEST_F(AgentPicker, ChoosingNothingHandsBackAnEmptyText)
{
    Picker* picker = open("3");
    // No flush is needed here: the delegate is called within rightBarButtonClick, and with no
    // ticks the text is an empty string.
    picker->rightBarButtonClick();
    ASSERT_EQ(form.picks.size(), 1u);
    EXPECT_EQ(form.picks.front(), std::make_pair(QString(), QStringLiteral("3")));
}

TEST_F(AgentPicker, SignedInElsewhereClearsTheTokenAndStaysOpen)
{
    // Code 9 shows the server message, empties the token and sets islogin to the text false. The
    // picker stays on top and nothing is cached.
    server.replyJson(path("/main/allHREmployee"), {{"code", 9}, {"msg", "已在其他设备登录"}});
    Picker* picker = open();
    ASSERT_TRUE(waitForToast(QStringLiteral("已在其他设备登录")));
    EXPECT_FALSE(app::User::shared().token().has_value() && !app::User::shared().token()->isEmpty());
    EXPECT_EQ(app::User::shared().islogin(), QStringLiteral("false"));
    EXPECT_EQ(navigation->topViewController(), picker);
    EXPECT_FALSE(cached());
}

TEST_F(AgentPicker, OddNamesAreFiledUnderHashAndStillFound)
{
    server.replyJson(path("/main/allHREmployee"),
                     directory({{"😀小明", "E1"}, {"3号", "E2"}, {nullptr, "E3"}, {"", "E4"}, {"小明", nullptr},
                                {"Ann", "E6"}}));
    Picker* picker = open();
    ASSERT_EQ(picker->addressSource().size(), 6u);
    ASSERT_FALSE(picker->indexDataSource().isEmpty());
    EXPECT_EQ(picker->indexDataSource().back(), QStringLiteral("#"));
    EXPECT_EQ(picker->allDataSource().at(QStringLiteral("#")).size(), 4u);
    EXPECT_EQ(picker->allDataSource().at(QStringLiteral("X")).size(), 1u);
    EXPECT_EQ(picker->allDataSource().at(QStringLiteral("A")).size(), 1u);
    // Each query must find someone: Latin initials, the full name, the emoji alone and a digit.
    for (const char* query : {"xm", "小明", "😀", "3"}) {
        SCOPED_TRACE(query);
        picker->search(QString::fromUtf8(query));
        EXPECT_FALSE(picker->searchDataSource().empty());
    }
    picker->search(QString());
    EXPECT_EQ(picker->searchDataSource().size(), 6u);
    // The person without a number ticks under the empty number.
    tap(picker, QStringLiteral("小明"));
    EXPECT_EQ(picker->selectedempnos, QStringList{QString()});
}
