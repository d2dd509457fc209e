// The frequent-agent list as the settings screen keeps it.
#include "DelegationFixture.h"

#include "app/delegation/ChangyongagentDataModel.h"
#include "app/delegation/ChangyongagentViewController.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"

TEST_F(DelegationTest, DeletingTheLastAgentLeavesAnEmptyListInTheFile)
{
    {
        // The store is saved and destroyed in its own scope, so the screen reads the agent back
        // from the file.
        app::ChangyongagentDataModel store;
        store.changyongList.emplace_back(QStringLiteral("长江"), QStringLiteral("示例公司"), QStringLiteral("E1"),
                                         QStringLiteral("信息部"));
        ASSERT_TRUE(store.save());
    }
    auto* list = new app::ChangyongagentViewController;
    // Page flag 2 is the mode in which rows can be deleted; the pick-mode test below leaves it
    // unset.
    list->pageflag = QStringLiteral("2");
    push(list);
    auto* table = list->tableView();
    ASSERT_EQ(table->numberOfRows(0), 1);
    table->dataSource()->commitDelete(*table, {0, 0});
    // Deletion first asks, with the agent's name in the title, and removes the row only after the
    // delete action.
    EXPECT_EQ(probes::alertTitle(), QStringLiteral("是否删除长江"));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("删除")));
    probes::flushEvents();
    EXPECT_EQ(table->numberOfRows(0), 0);

    // The file must still hold an array under changyongagentList, now empty, rather than lacking
    // the key.
    const auto root = platform::keyedarchive::readFile(list->dataModel().dataFilePath(),
                                                        QStringLiteral("changyongagentList"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->kind, platform::ArchiveValue::Kind::Array);
    EXPECT_TRUE(root->elements.empty());
}

TEST_F(DelegationTest, PickModeOffersNoDeletion)
{
    {
        app::ChangyongagentDataModel store;
        store.changyongList.emplace_back(QStringLiteral("长江"), std::nullopt, std::nullopt, std::nullopt);
        ASSERT_TRUE(store.save());
    }
    auto* list = push(new app::ChangyongagentViewController);
    auto* table = list->tableView();
    // Without page flag 2, rows cannot be edited, and a forced commitDelete neither asks nor
    // removes.
    EXPECT_FALSE(table->dataSource()->canEditRow(*table, {0, 0}));
    table->dataSource()->commitDelete(*table, {0, 0});
    EXPECT_TRUE(probes::alertTitle().isEmpty());
    EXPECT_EQ(table->numberOfRows(0), 1);
}
