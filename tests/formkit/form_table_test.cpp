/*
 * Tests of the base form table through OneFieldScreen, which adds a single text field row after
 * the base load. The tests check the table's layout, the vertical lift, the left bar button's
 * default and custom actions, and the closing and confirmation alerts. Protected members are made
 * public with using declarations so the tests can call them directly.
 */
#include "FormKitFixture.h"

#include "app/formmakers/FormTableViewController.h"
#include "app/formmakers/ScreenAlerts.h"
#include "app/formmakers/SectionMaker.h"
#include "app/formmakers/TextFieldRow.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"

namespace {

// The smallest screen on the table: one text field row.
class OneFieldScreen : public app::FormTableViewController {
public:
    using FormTableViewController::presentClosingAlert;
    using FormTableViewController::setLeftBarButton;
    using FormTableViewController::touchesBegan;
    std::shared_ptr<app::TextFieldRow> field = std::make_shared<app::TextFieldRow>();
    // Set in viewDidLoad; true only if the base load had already created the form maker.
    bool loadedAfterBase = false;

protected:
    void viewDidLoad() override
    {
        FormTableViewController::viewDidLoad();
        loadedAfterBase = formMaker() != nullptr;
        field->title = QStringLiteral("名称");
        formMaker()->append(std::make_shared<app::SectionMaker>(app::SectionMaker{field}));
        formMaker()->reload();
    }
};

using FormTable = FormKitTest;

// Returns the first left bar item as a button, or null when there is none or it is not a button.
ui::Button* leftButton(ui::ViewController* screen)
{
    const auto items = screen->navigationItem().leftItems();
    return items.empty() ? nullptr : qobject_cast<ui::Button*>(items.front());
}

TEST_F(FormTable, ATableFillsTheViewAndATouchOutsideTheRowsEndsEditing)
{
    auto* screen = push(new OneFieldScreen);
    EXPECT_TRUE(screen->loadedAfterBase);
    ASSERT_NE(screen->tableView(), nullptr);
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 1);
    EXPECT_EQ(screen->tableView()->width(), screen->view()->width());
    EXPECT_EQ(screen->view()->palette().color(QPalette::Window), QColor(Qt::white));

    ui::TextField* field = screen->field->cell()->textField();
    field->setUserInteractionEnabled(true);
    ASSERT_TRUE(field->becomeFirstResponder());
    // A touch outside the rows ends editing, so the field gives up first responder.
    screen->touchesBegan(ui::Touch{});
    EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(FormTable, ALiftRaisesTheWholeTableAndPutsItBackInPlace)
{
    auto* screen = push(new OneFieldScreen);
    const QRect placed = screen->tableView()->geometry();
    // The lift moves the table's geometry by the given amount, e.g. -120 moves it 120 up, and 0
    // restores the original frame.
    screen->setContentLift(-120);
    EXPECT_EQ(screen->contentLift(), -120);
    EXPECT_EQ(screen->tableView()->geometry(), placed.translated(0, -120));
    screen->setContentLift(0);
    EXPECT_EQ(screen->tableView()->geometry(), placed);
    // Lifting before the view exists only remembers the lift.
    OneFieldScreen unloaded;
    // Never pushed, so its view is not loaded; only the value is stored.
    unloaded.setContentLift(-10);
    EXPECT_EQ(unloaded.contentLift(), -10);
}

TEST_F(FormTable, TheBackButtonPopsUnlessGivenAnotherAction)
{
    auto* screen = push(new OneFieldScreen);
    int taps = 0;
    // A custom action replaces the pop: after the tap the screen is still on top.
    screen->setLeftBarButton(QPixmap(), QPixmap(), QStringLiteral("关闭"), [&] { ++taps; });
    auto* back = leftButton(screen);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->title(), QStringLiteral("关闭"));
    probe::tap(back);
    probes::flushEvents();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(probes::topScreen(), screen);
    // Without an action the button is titled "返回" and pops the screen.
    screen->setLeftBarButton(QPixmap(), QPixmap());
    ASSERT_NE(leftButton(screen), nullptr);
    EXPECT_EQ(leftButton(screen)->title(), QStringLiteral("返回"));
    probe::tap(leftButton(screen));
    probes::flushEvents();
    EXPECT_NE(probes::topScreen(), screen);
}

// The closing alert of any screen closes only that screen, and only while it is on top.
TEST_F(FormTable, AClosingAlertPopsOnlyItsOwnScreenWhileOnTop)
{
    auto* screen = push(new OneFieldScreen);
    screen->presentClosingAlert(QStringLiteral("保存成功"), QStringLiteral("提示"));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("保存成功"));
    auto* over = new ui::ViewController;
    // Another screen is pushed over the alert's owner before the alert is answered.
    screen->navigationController()->push(over, false);
    probes::flushEvents();
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    probes::flushEvents();
    EXPECT_EQ(probes::topScreen(), over);
    // The owner was not on top, so nothing was popped and the stack still has three entries.
    EXPECT_EQ(probes::navigationStack().size(), 3u);

    // A screen that is not a form table uses the same alert.
    app::presentClosingAlert(over, QStringLiteral("送签成功"), QString());
    EXPECT_EQ(probes::alertTitle(), QStringLiteral("送签成功"));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    probes::flushEvents();
    EXPECT_EQ(probes::topScreen(), screen);

    // A confirmation runs its "确定" only.
    int confirmed = 0, cancelled = 0;
    // Cancelling runs only the cancel closure, and a confirmation given no cancel closure still
    // runs its confirm.
    app::presentConfirmation(screen, QStringLiteral("确定保存吗？"), [&] { ++confirmed; }, [&] { ++cancelled; });
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("取消")));
    app::presentConfirmation(screen, QStringLiteral("确定保存吗？"), [&] { ++confirmed; });
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    probes::flushEvents();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 1);
}

} // namespace
