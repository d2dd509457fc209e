/*
 * Tests the alert controller on a window whose root is a navigation stack over screen A. The
 * probes helpers read the alert's title, message and actions and tap its actions. The
 * `buttonTexts` helper reads the order in which the buttons are laid out. Each test builds an
 * alert, adds actions or text fields, presents it from a screen, and then checks button order,
 * when handlers run, the one-alert-at-a-time rule, and what happens to the alert after dismissal.
 */
#include "ScreenFixture.h"

#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"

#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using ui::AlertController;
using Action = ui::AlertController::ActionStyle;

class AlertTest : public ScreenTest {
protected:
    // Builds the root screen A inside a navigation controller and makes it the window's root.
    // `takeLog` then drops A's load and appear entries, so every test starts with an empty log.
    void SetUp() override
    {
        ScreenTest::SetUp();
        root = screen("A");
        nav = new ui::NavigationController(root);
        window->setRootViewController(nav);
        takeLog();
    }
    // The texts of the action buttons, in screen order (top to bottom, left to right).
    static QStringList buttonTexts(AlertController* alert)
    {
        QList<QPushButton*> buttons = alert->view()->findChildren<QPushButton*>();
        // Sorts by the button's top-left corner mapped into the alert view, so rows come first and
        // columns break ties. For example, two buttons with the same y come out left then right,
        // whatever order `findChildren` returned.
        std::sort(buttons.begin(), buttons.end(), [alert](QPushButton* a, QPushButton* b) {
            const QPoint pa = a->mapTo(alert->view(), QPoint()), pb = b->mapTo(alert->view(), QPoint());
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        QStringList texts;
        for (QPushButton* button : buttons)
            texts << button->text();
        return texts;
    }
    LoggingScreen* root = nullptr;
    ui::NavigationController* nav = nullptr;
};

TEST_F(AlertTest, ActionsKeepTheirOrderAndHandlerRunsAfterDismissal)
{
    auto* alert = new AlertController(QStringLiteral("提示"), QStringLiteral("确定删除?"));
    QStringList ran;
    bool alertGoneInHandler = false;
    alert->addAction(QStringLiteral("取消"), Action::Cancel, [&] { ran << "取消"; });
    alert->addAction(QStringLiteral("删除"), Action::Destructive, [&] {
        ran << "删除";
        // Records whether the alert was already off screen, and the presenter already free, by the
        // time this handler ran.
        alertGoneInHandler = probes::presentedAlert() == nullptr && root->presentedViewController() == nullptr;
    });
    // A title-only action takes the default style and has no handler.
    alert->addAction(QStringLiteral("稍后"));
    ASSERT_TRUE(root->present(alert));
    // The presenter stays on screen behind an alert.
    EXPECT_TRUE(takeLog().isEmpty());
    EXPECT_EQ(probes::topScreen(), root);
    EXPECT_EQ(probes::alertTitle(), "提示");
    EXPECT_EQ(probes::alertMessage(), "确定删除?");
    // `alertActions` reports the actions in the order they were added, while `buttonTexts` below
    // reports the order they are laid out in.
    EXPECT_EQ(probes::alertActions(), (QStringList{"取消", "删除", "稍后"}));
    // Three actions stack with cancel last.
    EXPECT_EQ(buttonTexts(alert), (QStringList{"删除", "稍后", "取消"}));

    // Watches the alert so the test can see it deleted once queued events run.
    QPointer<AlertController> gone(alert);
    // A title that matches no action returns false and leaves the alert up.
    EXPECT_FALSE(probes::tapAlertAction(QStringLiteral("没有")));
    EXPECT_TRUE(probes::tapAlertAction(QStringLiteral("删除")));
    EXPECT_EQ(ran, QStringList{"删除"});
    EXPECT_TRUE(alertGoneInHandler);
    EXPECT_EQ(probes::presentedAlert(), nullptr);
    // Once the alert is dismissed its remaining actions can no longer be tapped, so the cancel
    // handler never runs.
    EXPECT_FALSE(probes::tapAlertAction(QStringLiteral("取消")));
    // The dismissed alert is deleted only when the event queue is flushed, not during the tap.
    probes::flushEvents();
    EXPECT_TRUE(gone.isNull());
}

TEST_F(AlertTest, ClickingAButtonAnswersOnceAndAPairPutsCancelLeft)
{
    auto* alert = new AlertController(QStringLiteral("提示"));
    int taps = 0;
    alert->addAction(QStringLiteral("确定"), Action::Default, [&] { ++taps; });
    alert->addAction(QStringLiteral("取消"), Action::Cancel);
    root->present(alert);
    // With two actions the buttons sit side by side, and cancel is on the left even though it was
    // added second.
    EXPECT_EQ(buttonTexts(alert), (QStringList{"取消", "确定"}));
    QPushButton* ok = nullptr;
    for (QPushButton* button : alert->view()->findChildren<QPushButton*>())
        ok = button->text() == "确定" ? button : ok;
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    // This click reaches the button after the first click has already answered, so the handler
    // count stays at one.
    ok->click(); // a second tap on the way out
    EXPECT_EQ(taps, 1);
}

TEST_F(AlertTest, SecondAlertIsRefusedWhileOneIsUp)
{
    auto* first = new AlertController(QStringLiteral("第一"));
    first->addAction(QStringLiteral("确定"));
    ASSERT_TRUE(root->present(first));
    // Also from another screen of the window, and from the alert's own presenter chain.
    auto* second = new AlertController(QStringLiteral("第二"));
    EXPECT_FALSE(root->present(second));
    // Presenting from the alert itself is refused as well, and the first alert stays.
    EXPECT_FALSE(first->present(new AlertController(QStringLiteral("第三"))));
    EXPECT_EQ(probes::alertTitle(), "第一");
    // Tapping the only action dismisses the first alert and frees the window for another.
    probes::tapAlertAction(QStringLiteral("确定"));
    // With the first gone, the refused one may be shown.
    EXPECT_TRUE(root->present(second));
    EXPECT_EQ(probes::alertTitle(), "第二");
}

TEST_F(AlertTest, AlertOutlivesItsPoppedPresenter)
{
    LoggingScreen* b = screen("B");
    nav->push(b);
    bool popped = false;
    // A null title shows as an empty string.
    auto* alert = new AlertController(QString(), QStringLiteral("提交成功"));
    // A popped screen is deleted: a handler holds it weakly.
    alert->addAction(QStringLiteral("确定"), Action::Default, [&, weak = QPointer<LoggingScreen>(b)] {
        // `weak` is null if screen B has been deleted. `popSelf` pops only a screen that is on top
        // of a stack.
        popped = weak && ui::NavigationController::popSelf(weak);
    });
    ASSERT_TRUE(b->present(alert));
    nav->pop();
    probes::flushEvents();
    // Popping the presenter and flushing events does not take the alert down with it.
    ASSERT_EQ(probes::presentedAlert(), alert);
    EXPECT_EQ(probes::alertTitle(), "");
    EXPECT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    // The screen was no longer on top of a stack, so its "pop self" did nothing.
    EXPECT_FALSE(popped);
    EXPECT_EQ(nav->topViewController(), root);
}

TEST_F(AlertTest, TextFieldsAreReadableInTheHandlerAndKeptForAnotherShowing)
{
    // An alert kept by the screen goes back to it when dismissed, ready to show again.
    auto* alert = new AlertController(QStringLiteral("输入"), QString(), AlertController::Style::Alert, root);
    alert->addTextField([](ui::AlertTextField* field) { field->setText(QStringLiteral("预设")); });
    QString read;
    // The handler reads the field at tap time, so it sees edits made after presentation.
    alert->addAction(QStringLiteral("确定"), Action::Default, [&] { read = alert->textFields().at(0)->text(); });
    ASSERT_TRUE(root->present(alert));
    alert->textFields().at(0)->setText(QStringLiteral("改过"));
    probes::tapAlertAction(QStringLiteral("确定"));
    EXPECT_EQ(read, "改过");
    probes::flushEvents();
    // After dismissal the alert's parent is the root again, so it can be presented a second time.
    ASSERT_EQ(alert->parent(), root);
    ASSERT_TRUE(root->present(alert));
    // The edited text survives dismissal and a second presentation.
    EXPECT_EQ(alert->textFields().at(0)->text(), "改过");
    EXPECT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
}

TEST_F(AlertTest, ProgressAlertIsDismissedByTheProgram)
{
    auto* progress = new AlertController(QStringLiteral("正在开锁"), QStringLiteral("请稍候"));
    // An alert with no actions can only be closed by the program.
    ASSERT_TRUE(root->present(progress));
    EXPECT_TRUE(probes::alertActions().isEmpty());
    bool done = false;
    progress->dismiss(true, [&] { done = true; });
    // The completion has already run by the time `dismiss` returns.
    EXPECT_TRUE(done);
    EXPECT_EQ(probes::presentedAlert(), nullptr);

    // A progress alert refused because another is up still completes its dismissal.
    auto* other = new AlertController(QStringLiteral("错误"));
    other->addAction(QStringLiteral("确定"));
    root->present(other);
    auto* refused = new AlertController(QStringLiteral("正在开锁"));
    // This alert is refused because `other` is still up.
    EXPECT_FALSE(root->present(refused));
    bool refusedDone = false;
    // Dismissing an alert that was never shown still calls its completion, and leaves `other`
    // showing.
    refused->dismiss(true, [&] { refusedDone = true; });
    EXPECT_TRUE(refusedDone);
    EXPECT_EQ(probes::presentedAlert(), other);
}

TEST_F(AlertTest, ActionSheetPutsCancelApartAndATapBesideItCancels)
{
    auto* sheet = new AlertController(QStringLiteral("选择"), QString(), AlertController::Style::ActionSheet);
    QStringList ran;
    sheet->addAction(QStringLiteral("取消"), Action::Cancel, [&] { ran << "取消"; });
    sheet->addAction(QStringLiteral("拍照"), Action::Default, [&] { ran << "拍照"; });
    sheet->addAction(QStringLiteral("相册"), Action::Default, [&] { ran << "相册"; });
    // A text field added to an action sheet is dropped.
    sheet->addTextField(); // sheets have no fields
    ASSERT_TRUE(root->present(sheet));
    EXPECT_TRUE(sheet->textFields().empty());
    EXPECT_EQ(buttonTexts(sheet), (QStringList{"拍照", "相册", "取消"}));
    // The sheet sits at the bottom of the window.
    QPushButton* last = nullptr;
    for (QPushButton* button : sheet->view()->findChildren<QPushButton*>())
        last = button->text() == "取消" ? button : last;
    ASSERT_NE(last, nullptr);
    // The cancel button lies in the lower half of the window.
    EXPECT_GT(last->mapTo(window.get(), QPoint()).y(), window->height() / 2);

    // A click near the top-left of the sheet's view, away from its buttons, counts as cancel: it
    // runs the cancel handler and dismisses the sheet.
    QTest::mouseClick(sheet->view(), Qt::LeftButton, {}, QPoint(20, 40));
    EXPECT_EQ(ran, QStringList{"取消"});
    EXPECT_EQ(probes::presentedAlert(), nullptr);
}
