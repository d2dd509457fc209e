#include "HomeFixture.h"

#include "app/home/FeaturePlaceholderViewController.h"
#include "app/home/GongzuoViewController.h"
#include "tableview/Finger.h"

#include <QTest>

namespace {

// A feature screen that has landed: registered under its class name.
class SalaryInfoViewController : public ui::ViewController {
    Q_OBJECT
};

// A screen registered under an identifier that names another class.
class SomethingElse : public ui::ViewController {
    Q_OBJECT
};

class WorkbenchTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        workbench = showInStack(new app::GongzuoViewController);
    }
    ui::ViewController* top() const { return workbench->navigationController()->topViewController(); }
    int depth() const { return int(workbench->navigationController()->viewControllers().size()); }

    app::GongzuoViewController* workbench = nullptr;
};

TEST_F(WorkbenchTest, CardsGrowToShowEveryTileAndEndInARule)
{
    ui::TableView* table = workbench->tableView();
    table->layoutIfNeeded();
    const double side = app::screenWidth() / 4;
    const int lines[] = {2, 2, 1, 1};
    ASSERT_EQ(table->numberOfRows(0), 4);
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        table->scrollToRow({0, row}, ui::TableView::ScrollPosition::Top, false);
        table->layoutIfNeeded();
        auto* card = qobject_cast<app::MyTableViewCell*>(table->cellForRow({0, row}));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->titleLabel()->text(), workbench->books()[size_t(row)].title);
        EXPECT_DOUBLE_EQ(card->collectionViewHeight(), lines[row] * side);
        EXPECT_GE(card->height(), int(lines[row] * side));
        EXPECT_EQ(card->collectionView()->height(), int(std::ceil(lines[row] * side)));
    }
}

} // namespace

#include "workbench_test.moc"
