/*
 * Checks, kind by kind, how each record list is set up: its cell identifier, row height, refresh
 * and failure policies, request key and, for form lists, whether and when it reads the void
 * target. Each KindLists entry makes the kind's lists the way the app does, from the pager's pages
 * or, for the pallet kind, from the screen itself, and gives the expected setup in page order. The
 * loop owns what it makes, matches rows to lists by index and reads the key through whichever list
 * class applies.
 */
#include "app/chucaiyanqidan/ChuchaiyanqiViewController.h"
#include "app/chuchaidan/ChuchaiViewController.h"
#include "app/chuqingdan/ChuqingSendViewController.h"
#include "app/formlist/FormListViewController.h"
#include "app/gongwupaiche/PaicheSendViewController.h"
#include "app/jiabandan/JiabanViewController.h"
#include "app/qiesongdian/QiesongdianLists.h"
#include "app/qingjiadan/QingjiaSendViewController.h"
#include "app/ticket/DingpiaoViewController.h"
#include "app/zhanbanguanli/ZhanbanSendViewController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using app::ListFailure;
using app::ListRefresh;
using app::VoidTargetRead;

// Short aliases keep the table of expected setups to one line per list.
constexpr auto every = ListRefresh::onEveryAppearance;
constexpr auto once = ListRefresh::onceWhenLoaded;
constexpr auto silent = ListFailure::keepsRowsSilently;
constexpr auto clears = ListFailure::clearsRowsAndToasts;

// One list as its kind sets it up. The void target's timing only matters to the returned list,
// the one list that reads it.
struct ListSetupRow {
    const char* key;    // the list request's key; empty for a list without one
    const char* cell;   // the cell class, also its reuse identifier
    double rowHeight;
    ListRefresh refresh;
    ListFailure failure;
    // Set only on the returned list; left empty, the list must report that it reads no void
    // target.
    std::optional<VoidTargetRead> voidTargetRead = std::nullopt;
};

// One kind: how to make its lists, and what each should look like, in the order make returns them.
struct KindLists {
    const char* kind;
    // The lists as the app makes them: the kind's own pager's pages, or the screen itself.
    std::function<std::vector<ui::ViewController*>()> make;
    std::vector<ListSetupRow> lists;
};

// Returns the pages of a temporary Pager; the pager is destroyed on return, so the caller takes
// the pages over.
template <class Pager>
std::vector<ui::ViewController*> pagesOf()
{
    Pager pager;
    return pager.viewControllers();   // made on first ask; nothing owns them before the view loads
}

// Every list over the workflow kit, by kind: a kind that took another kind's row height, cell,
// refresh or void-target timing fails its row here.
TEST(KindListSetups, EachListIsSetUpAsItsKindNeeds)
{
    // The two timings: the leave and vehicle kinds read the void target after every load, the
    // other form kinds only after a successful one.
    const auto voidsAfterEveryLoad = VoidTargetRead::afterEveryLoad;
    const auto voidsAfterSuccess = VoidTargetRead::afterSuccessfulLoad;
    const KindLists kinds[] = {
        {"leave", pagesOf<app::QingjiaSendViewController>,
         {{"1", "DaishenpiQJCell", 120, every, silent},
          {"2", "YihezhunQJCell", 92, once, silent},
          {"3", "BohuiQJCell", 122, once, silent, voidsAfterEveryLoad},
          {"4", "MyQJCell", 92, once, silent}}},
        {"vehicle", pagesOf<app::PaicheSendViewController>,
         {{"1", "DaishenpiCell", 120, once, silent},
          {"2", "YihezhunViewCell", 92, once, silent},
          {"3", "BohuiViewCell", 122, once, silent, voidsAfterEveryLoad},
          {"4", "MypaicheViewCell", 92, once, silent}}},
        {"overtime", pagesOf<app::JiabanViewController>,
         {{"1", "JiabanCell", 120, every, clears},
          {"2", "JiabanCellOther", 92, once, clears},
          {"3", "JiabanCellBH", 122, once, clears, voidsAfterSuccess},
          {"4", "JiabanCellOther", 92, once, clears}}},
        {"trip", pagesOf<app::ChuchaiViewController>,
         {{"1", "ChuchaiCell", 150, every, clears},
          {"2", "ChuchaiCellOther", 122, every, clears},
          {"3", "ChuchaiCellBH", 150, every, clears, voidsAfterSuccess},
          {"4", "ChuchaiCellOther", 122, every, clears}}},
        {"trip extension", pagesOf<app::ChuchaiyanqiViewController>,
         {{"1", "ChuchaiyanqiCell", 150, every, clears},
          {"2", "ChuchaiyanqiCellOther", 122, every, clears},
          {"3", "ChuchaiyanqiCellBH", 150, every, clears, voidsAfterSuccess},
          {"4", "ChuchaiyanqiCellOther", 122, every, clears}}},
        {"attendance", pagesOf<app::ChuqingSendViewController>,
         {{"1", "ChuqingCell", 120, every, clears},
          {"2", "ChuqingCellOther", 92, once, clears},
          {"3", "ChuqingCellBH", 122, once, clears, voidsAfterSuccess},
          {"4", "ChuqingCellOther", 92, once, clears}}},
        {"ticket", pagesOf<app::DingpiaoViewController>,
         {{"1", "DingpiaoCell", 150, every, clears},
          {"2", "DingpiaoCellOther", 120, once, clears},
          {"3", "DingpiaoCellBH", 150, once, clears, voidsAfterSuccess},
          {"4", "DingpiaoCellOther", 120, once, clears}}},
        {"power", pagesOf<app::QieSongdianViewController>,
         {{"1", "QiesongdianCell", 120, every, clears}, {"2", "QiesongdianCell", 120, every, clears}}},
        {"pallet", [] { return std::vector<ui::ViewController*>{new app::ZhanbanSendViewController}; },
         {{"", "ZhanbanCell", 120, ListRefresh::whenLoadedAndWhileEmpty, clears}}},
    };
    for (const KindLists& kind : kinds) {
        // Each made screen goes into a unique_ptr at once, so it is deleted even when an assertion
        // below ends the test early.
        std::vector<std::unique_ptr<ui::ViewController>> made;
        for (ui::ViewController* screen : kind.make())
            made.emplace_back(screen);
        // A count mismatch stops here, since rows are matched to lists by index below.
        ASSERT_EQ(made.size(), kind.lists.size()) << kind.kind;
        for (std::size_t i = 0; i < made.size(); ++i) {
            SCOPED_TRACE(testing::Message() << kind.kind << ", list " << i + 1);
            const ListSetupRow& want = kind.lists[i];
            // Every list, form list or not, must be a RecordListViewController for its style to be
            // read.
            auto* list = dynamic_cast<app::RecordListViewController*>(made[i].get());
            ASSERT_TRUE(list);
            const app::RecordListStyle& style = list->recordListStyle();
            EXPECT_EQ(style.cellIdentifier, QString::fromLatin1(want.cell));
            EXPECT_EQ(style.rowHeight, want.rowHeight);
            EXPECT_EQ(style.refresh, want.refresh);
            EXPECT_EQ(style.failure, want.failure);

            QString key;
            // Form lists turn their FormListKey into text and power lists give a text key
            // directly; the pallet list is neither, so key stays empty and must match its "" row.
            if (auto* formList = dynamic_cast<app::FormListViewController*>(list)) {
                key = app::formListKeyText(formList->listStyle().key);
                // voids() must be true exactly on the list whose row names a timing, and that
                // timing must then match.
                EXPECT_EQ(formList->voids(), want.voidTargetRead.has_value());
                if (want.voidTargetRead) {
                    EXPECT_EQ(formList->listStyle().voidTargetRead, *want.voidTargetRead);
                }
            } else if (auto* power = dynamic_cast<app::QiesongdianListViewController*>(list)) {
                key = power->key();
            }
            EXPECT_EQ(key, QString::fromLatin1(want.key));
        }
    }
}

} // namespace
