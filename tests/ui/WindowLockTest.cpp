/*
 * Tests the window lock and the picker toolbar. While the lock shows over its screen, clicks and
 * typed keys reach nothing; hiding it gives input back, and replacing the screen under it unlocks
 * the window. The toolbar passes the input being edited to its done and cancel callbacks. Each
 * test starts on a root screen "A" that holds one shown text field.
 */
#include "ScreenFixture.h"

#include "support/InputProbes.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/PickerToolbar.h"
#include "platform/ui/Responder.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WindowLock.h"

#include <QTest>

namespace {

class WindowLockTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        root = screen("A");
        window->setRootViewController(root);
        field = new ui::TextField(root->view());
        field->setGeometry(20, 200, 200, 36);
        field->show();
        // Pending events run here, so the field is shown before a test gives it the focus.
        probes::flushEvents();
    }
    LoggingScreen* root = nullptr;
    ui::TextField* field = nullptr;
};

TEST_F(WindowLockTest, WhileShownNoTouchOrKeyReachesTheWindowAndItGoesWithItsScreen)
{
    auto* button = new ui::Button(root->view());
    button->setGeometry(20, 300, 100, 40);
    button->show();
    int taps = 0;
    button->addTarget(root, QStringLiteral("count"), [&](ui::Button*) { ++taps; });
    // The click goes to the window at the button's place, so the lock must stop input at the
    // window itself.
    const QPoint onButton = button->mapTo(window.get(), button->rect().center());
    field->becomeFirstResponder();

    auto* lock = new ui::WindowLock(root);
    lock->setHidden(false);
    ASSERT_TRUE(ui::WindowLock::isLocked(window.get()));
    ASSERT_TRUE(lock->activityIndicator());
    EXPECT_TRUE(lock->activityIndicator()->isAnimating());
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, onButton);
    QTest::keyClicks(field, "abc");
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(field->text(), QString());

    lock->setHidden(true);
    EXPECT_FALSE(ui::WindowLock::isLocked(window.get()));
    QTest::keyClicks(field, "abc");
    EXPECT_EQ(field->text(), QStringLiteral("abc"));

    // The screen goes while the lock shows: the window takes input again.
    lock->setHidden(false);
    // A new root screen takes away the screen the lock was made for; the window is unlocked once
    // pending events have run.
    window->setRootViewController(screen("B"));
    probes::flushEvents();
    EXPECT_FALSE(ui::WindowLock::isLocked(window.get()));
}

TEST_F(WindowLockTest, ThePickerBarHandsOverTheInputBeingEdited)
{
    auto* bar = new ui::PickerToolbar;
    field->setInputAccessoryView(bar);
    ui::Responder* done = nullptr;
    // A non-null start value shows that onCancel really ran and passed null.
    ui::Responder* cancelled = reinterpret_cast<ui::Responder*>(1);
    bar->onDone = [&](ui::Responder* editing) { done = editing; };
    bar->onCancel = [&](ui::Responder* editing) { cancelled = editing; };
    field->becomeFirstResponder();
    probe::tap(bar->doneButton());
    EXPECT_EQ(done, field);
    // Once the field gives up the focus, nothing is being edited, so cancel hands over null.
    field->resignFirstResponder();
    // The bar went with the editing (back inside its field, hidden): its button is pressed as
    // code would, since a click there would land on the field.
    bar->cancelButton()->sendActions();
    EXPECT_EQ(cancelled, nullptr);
    EXPECT_EQ(bar->cancelButton()->title(), QStringLiteral("取消"));
}

} // namespace
