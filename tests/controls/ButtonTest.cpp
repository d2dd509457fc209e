/*
 * Tests ui::Button through a fixture that puts one 120×40 button in a 375×812 window. The tests
 * cover how taps and `sendActions` reach target actions through a process-wide tap hook, and how a
 * press that leaves the button resets its state. They also check that repeated targets are merged
 * and die with their target, that dispatch stops when an action deletes the button, and that
 * per-state titles fall back to the Normal title. Each test installs its hook or targets before
 * simulating taps with `probe::tap` or QTest mouse events.
 */
#include "platform/ui/Button.h"
#include "support/InputProbes.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(375, 812);
        button = new ui::Button(&window);
        button->setGeometry(10, 10, 120, 40);
        window.show();
    }
    // The tap hook is static and outlives the fixture, so it is cleared with an empty function;
    // otherwise a hook capturing one test's locals would still run in the next test.
    void TearDown() override { ui::Button::setTapHook({}); }

    QWidget window;
    ui::Button* button = nullptr;
};

TEST_F(ButtonTest, EveryTapPassesTheHookWhichMayDropIt)
{
    int hookCalls = 0;
    int actions = 0;
    ui::Button::setTapHook([&](ui::Button& tapped, const std::function<void()>& send) {
        EXPECT_EQ(&tapped, button);
        // The hook drops a tap just by not calling `send`. The post-increment makes calls 0, 2 and
        // 4 forward, so three of the five calls reach the action.
        if (hookCalls++ % 2 == 0)
            send();
    });
    button->addTarget(nullptr, "act", [&](ui::Button*) { ++actions; });

    for (int i = 0; i < 4; ++i)
        probe::tap(button);
    // Programmatic dispatch also passes through the hook, which is why the count reaches five
    // rather than four.
    button->sendActions();

    EXPECT_EQ(hookCalls, 5);
    EXPECT_EQ(actions, 3);   // taps 1, 3 and the programmatic fifth
}

TEST_F(ButtonTest, PressThenReleaseOutsideIsNoTap)
{
    int actions = 0;
    button->addTarget(nullptr, "act", [&](ui::Button*) { ++actions; });
    // The press at (5, 5) lands inside the button. The release at x = 500 is beyond its 120-pixel
    // width, so no action fires and the highlight is undone.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(button->currentState(), ui::ControlState::Highlighted);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(500, 5));
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(button->currentState(), ui::ControlState::Normal);
}

TEST_F(ButtonTest, OneTapRunsAllItsActionsInOrderThroughOneHookCall)
{
    int hookCalls = 0;
    // The hook runs once for the whole tap, not once per action, so a single `send` runs every
    // registered action.
    ui::Button::setTapHook([&](ui::Button&, const std::function<void()>& send) {
        ++hookCalls;
        send();
    });
    QObject first;
    QObject second;
    std::vector<QString> order;
    button->addTarget(&first, "a", [&](ui::Button*) { order.push_back("first"); });
    button->addTarget(&second, "b", [&](ui::Button*) { order.push_back("second"); });
    // A null target still registers. Actions run in the order they were added, whatever their
    // target.
    button->addTarget(nullptr, "c", [&](ui::Button*) { order.push_back("plain"); });

    probe::tap(button);

    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(order, (std::vector<QString>{"first", "second", "plain"}));
}

TEST_F(ButtonTest, SameTargetActionEventIsAddedOnceAndDiesWithItsTarget)
{
    auto target = std::make_unique<QObject>();
    int taps = 0;
    // Adding the same target, action and event three times keeps one entry. A different action
    // name or a different event adds its own entry, so the default event counts 2, TouchDown
    // counts 1, and one tap adds 2 to `taps`.
    for (int i = 0; i < 3; ++i)
        button->addTarget(target.get(), "tapped", [&](ui::Button*) { ++taps; });
    button->addTarget(target.get(), "other", [&](ui::Button*) { ++taps; });
    button->addTarget(target.get(), "tapped", [&](ui::Button*) {}, ui::ControlEvent::TouchDown);
    EXPECT_EQ(button->actionCount(), 2);
    EXPECT_EQ(button->actionCount(ui::ControlEvent::TouchDown), 1);

    probe::tap(button);
    EXPECT_EQ(taps, 2);

    // Destroying the target removes its entries under every event, so later taps call nothing.
    target.reset();
    EXPECT_EQ(button->actionCount(), 0);
    EXPECT_EQ(button->actionCount(ui::ControlEvent::TouchDown), 0);
    probe::tap(button);
    EXPECT_EQ(taps, 2);
}

TEST_F(ButtonTest, AnActionThatDeletesTheButtonEndsTheTap)
{
    int later = 0;
    button->addTarget(nullptr, "close", [](ui::Button* b) { delete b; });
    button->addTarget(nullptr, "later", [&](ui::Button*) { ++later; });
    // The QPointer becomes null when the button is deleted. `later` staying at 0 shows that
    // dispatch ends once an action deletes the button.
    QPointer<ui::Button> watched(button);
    button->sendActions();
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(later, 0);
}

TEST_F(ButtonTest, StateTitlesFallBackToNormal)
{
    button->setTitle("normal");
    button->setTitle("selected", ui::ControlState::Selected);
    button->setTitleColor(Qt::red);

    struct Case {
        ui::ControlState state;
        QString title;
    };
    // Only Normal and Selected have titles of their own. Highlighted and Disabled fall back to
    // "normal", and the one colour set for Normal applies to all four states.
    for (const Case& c : {Case{ui::ControlState::Normal, "normal"},
                          Case{ui::ControlState::Highlighted, "normal"},
                          Case{ui::ControlState::Disabled, "normal"},
                          Case{ui::ControlState::Selected, "selected"}}) {
        EXPECT_EQ(button->title(c.state), c.title) << int(c.state);
        EXPECT_EQ(button->titleColor(c.state), QColor(Qt::red)) << int(c.state);
    }

    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "selected");
    // Disabled takes precedence over the still-set selected flag. `currentTitle` then falls back
    // to "normal", which `findButton` matches.
    button->setEnabled(false);
    EXPECT_EQ(button->currentState(), ui::ControlState::Disabled);
    EXPECT_EQ(button->currentTitle(), "normal");
    EXPECT_EQ(probe::findButton(&window, "normal"), button);
}

TEST(ButtonTypeTest, SystemTitleIsBlueUnlessSet)
{
    // A System button has a default title colour of (0, 122, 255) until a colour is set
    // explicitly.
    ui::Button system(nullptr, ui::Button::Type::System);
    EXPECT_EQ(system.currentTitleColor(), QColor(0, 122, 255));
    system.setTitleColor(Qt::black);
    EXPECT_EQ(system.currentTitleColor(), QColor(Qt::black));
}

} // namespace
