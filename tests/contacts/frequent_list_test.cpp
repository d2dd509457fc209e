// The frequent-reviewer and frequent-agent lists, and the contact row.
#include "ContactsFixture.h"

#include "app/account/MyInfoViewController.h"
#include "app/account/SettingTableViewController.h"
#include "app/contacts/AddressTableViewCell.h"
#include "app/contacts/AllhremployeeViewController.h"
#include "app/contacts/ChangyongDataModel.h"
#include "app/contacts/ChangyongfuheViewController.h"
#include "app/contacts/ContactViewController.h"
#include "app/delegation/ChangyongagentDataModel.h"
#include "app/delegation/ChangyongagentViewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Label.h"
#include "support/InputProbes.h"
#include "support/WaitProbes.h"

#include <QFile>
#include <QPushButton>

using app::ChangyongBook;
using Text = std::optional<QString>;

namespace {

// Test double for both delegate interfaces. Each hand-back is pushed as a new element, so a
// vector's size is the number of callbacks and each element keeps the order the screen gave. An
// empty vector means the screen never called back.
class Form : public app::changyongDelegate, public app::changyongagentDelegate {
public:
    void selectChangyong(const QStringList& names) override { reviewers.push_back(names); }
    void selectChangyongagent(const QStringList& picks) override { agents.push_back(picks); }
    std::vector<QStringList> reviewers;
    std::vector<QStringList> agents;
};

// The helper takes the number before the company, while the ChangyongBook constructor takes name,
// company, number, dept. So entry("甲", "1") stores number "1", company "公司" and dept "部门". A null
// name becomes an absent name rather than a text, which gives a nameless row.
ChangyongBook entry(const char* name, Text number = QStringLiteral("N"), Text company = QStringLiteral("公司"))
{
    return ChangyongBook(name ? Text(QString::fromUtf8(name)) : std::nullopt, company, number,
                         QStringLiteral("部门"));
}

// Writes entries through a fresh store so the screen under test finds them in the file. An ASSERT
// inside this helper only returns from the helper, so the calling test keeps running after a
// failed save.
template <class Store>
void store(std::vector<ChangyongBook> entries)
{
    Store s;
    s.changyongList = std::move(entries);
    ASSERT_TRUE(s.save());
}

// Reads through a fresh store, so the result shows what is on disk rather than what a screen holds
// in memory.
template <class Store>
std::vector<ChangyongBook> stored()
{
    Store s;
    s.load();
    return s.changyongList;
}

} // namespace

TEST_F(ContactsTest, PickModeHandsBackEarlierPicksStillTickedThenNewOnesOnce)
{
    // Four stored rows, two of them named 甲 with different numbers, so the picker has to show that
    // ticks follow names, not rows.
    store<app::ChangyongDataModel>({entry("甲", QStringLiteral("1")), entry("乙", QStringLiteral("2")),
                                    entry("甲", QStringLiteral("3")), entry("丙", QStringLiteral("4"))});
    Form form;
    auto* picker = new app::ChangyongfuheViewController;
    // The preset holds "离职的人", which matches no stored row. The expected hand-back still keeps it
    // in first place.
    picker->selectedchangyong = {"离职的人", "乙", "丙"};
    picker->changyongdelegate = &form;
    push(picker);
    EXPECT_EQ(picker->rightBarButton()->title(), QStringLiteral("挑选"));
    EXPECT_TRUE(picker->rightBarButton()->isVisible());
    auto* table = picker->tableView();
    EXPECT_FALSE(table->dataSource()->canEditRow(*table, {0, 0})) << "no deleting while picking";
    // Reads the image name a cell was given, which tells a ticked row ("danxuan-xuanzhong-2.png")
    // from an unticked one ("danxuan-weixuan-4.png").
    auto mark = [&](int row) { return static_cast<app::AddressTableViewCell*>(table->cellForRow({0, row}))->changyongimageModel; };
    // Row 1 is 乙, which is in the preset, so it starts ticked. Row 0 is 甲, which is not.
    EXPECT_EQ(mark(1), QStringLiteral("danxuan-xuanzhong-2.png"));
    EXPECT_EQ(mark(0), QStringLiteral("danxuan-weixuan-4.png"));

    tapRow(table, {0, 0});   // 甲 ticks both rows named 甲, as one name
    // The name is appended once, even though two rows carry it.
    EXPECT_EQ(picker->selectedchangyong, (QStringList{"离职的人", "乙", "丙", "甲"}));
    table->reloadData();
    // Row 2 is the second 甲. It shows ticked after the reload only because the tick is matched by
    // name.
    EXPECT_EQ(mark(2), QStringLiteral("danxuan-xuanzhong-2.png"));
    tapRow(table, {0, 1});   // untick 乙 ...
    tapRow(table, {0, 1});   // ... and tick again: behind the others now
    probe::tap(picker->rightBarButton());
    probes::flushEvents();
    ASSERT_EQ(form.reviewers.size(), 1u);
    // Unticking removes 乙 from its place and ticking again appends it, so 乙 moves behind 丙 and 甲,
    // while "离职的人" stays first.
    EXPECT_EQ(form.reviewers[0], (QStringList{"离职的人", "丙", "甲", "乙"}));
    // Confirming also pops the picker, leaving only the root screen on the stack.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(stored<app::ChangyongDataModel>().size(), 4u) << "picking saves nothing";
}

TEST_F(ContactsTest, PickingNothingHandsBackAnEmptyListAndBackHandsBackNothing)
{
    Form form;
    auto* picker = new app::ChangyongfuheViewController;
    picker->changyongdelegate = &form;
    push(picker);
    // Nothing has been stored in this test, so the list is empty.
    EXPECT_EQ(picker->tableView()->numberOfRows(0), 0);
    // Leaving by the back path must not call the delegate at all.
    navigation->pop(false);
    probes::flushEvents();
    EXPECT_TRUE(form.reviewers.empty());

    picker = new app::ChangyongfuheViewController;
    picker->changyongdelegate = &form;
    push(picker);
    // Confirming with nothing ticked still calls back once, with an empty list.
    probe::tap(picker->rightBarButton());
    ASSERT_EQ(form.reviewers.size(), 1u);
    EXPECT_TRUE(form.reviewers[0].isEmpty());
}

TEST_F(ContactsTest, ManageModeDeletesBySwipeAfterConfirmation)
{
    // The middle entry has no name, so row 1 is the nameless row that the swipe below targets.
    store<app::ChangyongDataModel>({entry("甲"), entry(nullptr), entry("丙")});
    auto* list = new app::ChangyongfuheViewController;
    // With pageflag "2" the list is not picking: the right button reads "新增" and rows can be
    // deleted.
    list->pageflag = QStringLiteral("2");
    push(list);
    auto* table = list->tableView();
    ASSERT_EQ(table->numberOfRows(0), 3);
    EXPECT_EQ(list->rightBarButton()->title(), QStringLiteral("新增"));

    // A user's swipe on the nameless row shows the delete button.
    const QRectF row = table->rectForRow({0, 1});
    // Drags from x 300 to x 150 at the row's vertical centre, a leftward swipe.
    Finger(table).drag(QPoint(300, int(row.center().y())), QPoint(150, int(row.center().y())));
    auto* button = table->cellForRow({0, 1})->findChild<QPushButton*>();
    ASSERT_TRUE(button && button->isVisible());
    EXPECT_EQ(button->text(), QStringLiteral("左滑删除"));
    // Tapping the revealed button must only ask for confirmation, not delete.
    Finger(button).tap(button->rect().center());
    ASSERT_TRUE(probes::waitUntil([] { return probes::presentedAlert() != nullptr; }));
    // For the nameless row the title is "是否删除" with nothing appended. Compare "是否删除甲" for row 0
    // below.
    EXPECT_EQ(probes::alertTitle(), QStringLiteral("是否删除"));
    EXPECT_EQ(probes::alertActions(), (QStringList{"取消", "删除"}));
    // Cancelling keeps all three rows.
    probes::tapAlertAction(QStringLiteral("取消"));
    probes::flushEvents();
    EXPECT_EQ(table->numberOfRows(0), 3);

    // Goes through the data source directly instead of swiping; it must raise the same
    // confirmation.
    table->dataSource()->commitDelete(*table, {0, 0});
    ASSERT_TRUE(probes::waitUntil([] { return probes::presentedAlert() != nullptr; }));
    EXPECT_EQ(probes::alertTitle(), QStringLiteral("是否删除甲"));
    probes::tapAlertAction(QStringLiteral("删除"));
    probes::flushEvents();
    EXPECT_EQ(table->numberOfRows(0), 2);
    // Read from disk to show the delete was saved and not only applied to the table.
    const auto left = stored<app::ChangyongDataModel>();
    ASSERT_EQ(left.size(), 2u);
    // The absent name was saved and comes back as the empty text.
    EXPECT_EQ(left[0].name, QStringLiteral(""));
    EXPECT_EQ(left[1].name, QStringLiteral("丙"));
}

TEST_F(ContactsTest, AFailedDeleteSaysSoAndShowsWhatIsStored)
{
    store<app::ChangyongDataModel>({entry("甲")});
    auto* list = new app::ChangyongfuheViewController;
    list->pageflag = QStringLiteral("2");
    push(list);
    // The file's place is taken by a folder: the save fails after the file was read.
    const QString file = list->dataModel().dataFilePath();
    // Replacing the file with a folder of the same path lets the screen's earlier read succeed
    // while the save in deleteEntry fails.
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file));
    list->deleteEntry(0);
    // The failed save is reported through a toast.
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("保存失败"));
    // After the failure the table shows what the store reads now; a folder yields no entries, so
    // zero rows.
    EXPECT_EQ(list->tableView()->numberOfRows(0), 0) << "the folder holds no list";
}

TEST_F(ContactsTest, AddOpensTheAddressBookPresetAndItsChoiceReloadsTheList)
{
    // 甲 has no number, which checks how an absent number is passed on.
    store<app::ChangyongDataModel>({entry("甲", std::nullopt), entry("乙", QStringLiteral("E1"))});
    // Serves a two-person directory, 丙 then 乙, for the address book opened by "新增".
    server.replyJson(path("/main/allHREmployee"), directory({"丙", "乙"}));
    auto* list = new app::ChangyongfuheViewController;
    list->pageflag = QStringLiteral("2");
    push(list);
    probe::tap(list->rightBarButton());
    auto* book = probes::topScreenAs<app::ContactViewController>();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->pageflagc, QStringLiteral("1"));
    // The address book is preset with the stored names, in stored order.
    EXPECT_EQ(book->selectednumbers, (QStringList{"甲", "乙"}));
    // The absent number is passed as the empty text, so numbers stay position-aligned with the
    // names.
    EXPECT_EQ(book->selectedempnos, (QStringList{"", "E1"}));
    EXPECT_EQ(list->changyongnumbers, book->selectednumbers);
    // The directory arrives asynchronously; the wait is capped by probes::kWaitCeilingMs.
    ASSERT_TRUE(probes::waitUntil([&] { return book->addressSource().size() == 2; }, probes::kWaitCeilingMs));
    tapRow(book->tableView(), {0, 0});   // B: 丙 (E0)
    probe::tap(book->rightBarButton());
    probes::flushEvents();
    EXPECT_EQ(probes::topScreen(), list);
    // 丙 is added while 乙 is already stored, so the list grows from two rows to three, not four.
    EXPECT_EQ(list->tableView()->numberOfRows(0), 3);
    EXPECT_EQ(list->selectednumbers, (QStringList{"甲", "乙", "丙"}));
}

TEST_F(ContactsTest, ManageModeOpensTheCardOfAnEntry)
{
    // Company and department are absent; only name and number are set.
    store<app::ChangyongDataModel>({ChangyongBook(QStringLiteral("甲"), std::nullopt, QStringLiteral("E7"), std::nullopt)});
    auto* list = new app::ChangyongfuheViewController;
    list->pageflag = QStringLiteral("2");
    push(list);
    tapRow(list->tableView(), {0, 0});
    auto* card = probes::topScreenAs<app::MyInfoViewController>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->username, QStringLiteral("甲"));
    EXPECT_EQ(card->number, QStringLiteral("E7"));
    // The absent company reaches the card as the empty text.
    EXPECT_EQ(card->company, QStringLiteral(""));
    EXPECT_EQ(card->isother, true);
}

TEST_F(ContactsTest, TheAgentPickerHandsBackNameAndCompanyOnATap)
{
    store<app::ChangyongagentDataModel>({entry("甲", QStringLiteral("1"), std::nullopt)});
    Form form;
    // The picker is opened from a plain screen with an earlier pick of name "旧" and company "旧公司".
    app::openFrequentAgentPicker(push(new ui::ViewController), &form, {"旧", "旧公司"});
    auto* picker = probes::topScreenAs<app::ChangyongagentViewController>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->title(), QStringLiteral("常用代理人员"));
    EXPECT_TRUE(picker->hidesBottomBarWhenPushed());
    EXPECT_FALSE(picker->rightBarButton()->isVisible()) << "a pick is a tap: no right-hand button";
    tapRow(picker->tableView(), {0, 0});
    ASSERT_EQ(form.agents.size(), 1u);
    // The hand-back is name then company. The stored company is absent, so its slot is the empty
    // text.
    EXPECT_EQ(form.agents[0], (QStringList{"甲", ""}));
    // A single tap both hands back and leaves the picker.
    EXPECT_NE(probes::topScreen(), picker);
}

TEST_F(ContactsTest, TheAgentAddressBookSavesOnlyTheAgentFile)
{
    // A reviewer entry is stored only to prove the agent screen never writes the reviewer file.
    store<app::ChangyongDataModel>({entry("审核人")});
    store<app::ChangyongagentDataModel>({entry("甲", QStringLiteral("E0"))});
    // The agent address book asks "/main/allHRnEmployee", a different path from the reviewer
    // book's "/main/allHREmployee".
    server.replyJson(path("/main/allHRnEmployee"), directory({"甲", "乙"}));
    auto* list = new app::ChangyongagentViewController;
    list->pageflag = QStringLiteral("2");
    push(list);
    probe::tap(list->rightBarButton());
    auto* book = probes::topScreenAs<app::AllhremployeeViewController>();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(probes::waitUntil([&] { return book->addressSource().size() == 2; }, probes::kWaitCeilingMs));
    EXPECT_EQ(book->rightBarButton()->title(), QStringLiteral("选择"));
    // 甲 is already stored as an agent, so he starts ticked and this tap unticks him.
    tapRow(book->tableView(), {0, 0});   // J: 甲, already an agent: unticked
    probe::tap(book->rightBarButton());
    probes::flushEvents();
    // Confirming replaces the agent list with the ticked set. Nobody is ticked, so the file ends
    // empty.
    EXPECT_TRUE(stored<app::ChangyongagentDataModel>().empty());
    EXPECT_EQ(stored<app::ChangyongDataModel>().size(), 1u);
    EXPECT_EQ(list->tableView()->numberOfRows(0), 0);
    // Exactly one directory request was made for the whole flow.
    EXPECT_EQ(server.requestsTo(path("/main/allHRnEmployee")).size(), 1);
}

TEST_F(ContactsTest, TheSettingsRowOpensTheFrequentReviewersToManage)
{
    auto* settings = push(new app::SettingTableViewController);
    // Section 1, row 2 of the settings table is the frequent-reviewer row.
    tapRow(static_cast<ui::TableView*>(settings->view()), {1, 2});
    auto* list = probes::topScreenAs<app::ChangyongfuheViewController>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isPickMode());
    EXPECT_EQ(list->title(), QStringLiteral("常用复核人员"));
    EXPECT_EQ(list->rightBarButton()->title(), QStringLiteral("新增"));
}

TEST(AddressTableViewCell, ANamelessRecordEmptiesEveryLabelAndNoneKeepsThem)
{
    app::AddressTableViewCell cell;
    // A fresh cell shows placeholder texts until a record is set.
    EXPECT_EQ(cell.jobnumber()->text(), QStringLiteral("工号"));
    EXPECT_EQ(cell.company()->text(), QStringLiteral("公司"));
    EXPECT_EQ(cell.dept()->text(), QStringLiteral("部门"));

    cell.setChangyongContentsModel(ChangyongBook(QStringLiteral("甲"), QStringLiteral("公司甲"), std::nullopt, QStringLiteral("部")));
    EXPECT_EQ(cell.username()->text(), QStringLiteral("甲"));
    // An absent number clears the job-number label rather than leaving the placeholder.
    EXPECT_EQ(cell.jobnumber()->text(), QString());
    EXPECT_EQ(cell.company()->text(), QStringLiteral("公司甲"));

    // Neither a null address record nor an absent book changes what the cell shows; 甲 stays.
    cell.setAddressContentsModel(nullptr);
    cell.setChangyongContentsModel(std::nullopt);
    EXPECT_EQ(cell.username()->text(), QStringLiteral("甲"));

    // A person with number, company and department but no name blanks all four labels, including
    // the ones it has values for.
    app::Person nameless;
    nameless.number = QStringLiteral("E1");
    nameless.company = QStringLiteral("公司");
    nameless.dept = QStringLiteral("部");
    cell.setAddressContentsModel(&nameless);
    for (ui::Label* label : {cell.username(), cell.jobnumber(), cell.company(), cell.dept()})
        EXPECT_TRUE(label->text().isEmpty());

    // A long company keeps its right edge 65 pt in and grows to the left.
    cell.resize(375, 70);
    nameless.name = QStringLiteral("乙");
    nameless.company = QString(20, QChar(u'长'));
    cell.setAddressContentsModel(&nameless);
    // QRect::right() is inclusive, hence the +1. The right edge lands at 375 - 65 = 310.
    EXPECT_EQ(cell.company()->geometry().right() + 1, 375 - 65);
    // With 20 characters the label starts left of x 200, so it widened toward the left.
    EXPECT_LT(cell.company()->x(), 200);
}
