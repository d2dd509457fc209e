/*
 * Tests how focus changes on a TextField and a TextView drive keyboard notifications and the
 * bottom panel. The fixture places both inputs in a 375×812 window and subscribes one observer to
 * WillShow, WillHide and WillChangeFrame, recording each posting's name, end frame and duration.
 * Frames are in window coordinates. The simulated keyboard is 291 high plus any accessory bar, and
 * an input view takes the keyboard's place at its own height. Several tests turn simulation off,
 * so TearDown ends editing and turns it back on.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/SimulatedKeyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

#include <QRect>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using ui::KeyboardNotifications;

// One recorded posting. A missing "frameEnd" or "duration" key yields a null QRect or 0.0.
struct Posted {
    QString name;
    QRect frame;
    double duration;
};

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(375, 812);
        field = new ui::TextField(&window);
        view = new ui::TextView(&window);
        window.show();
        auto& center = platform::NotificationCenter::defaultCenter();
        for (const QString& name : {KeyboardNotifications::WillShow, KeyboardNotifications::WillHide,
                                    KeyboardNotifications::WillChangeFrame}) {
            // Every posting of the three names is appended in arrival order, which is what the
            // order checks in the tests rely on.
            center.addObserver(&observer, name, [this](const platform::Notification& n) {
                posted.push_back({n.name, n.userInfo.value("frameEnd").toRect(),
                                  n.userInfo.value("duration").toDouble()});
            });
        }
    }
    void TearDown() override
    {
        // Editing is ended first so the next test starts with no first responder. Simulation is
        // re-enabled because it is shared state outside the window.
        ui::Responder::endEditing(&window);
        KeyboardNotifications::shared().setSimulationEnabled(true);
    }

    std::vector<QString> names() const
    {
        std::vector<QString> result;
        for (const Posted& p : posted)
            result.push_back(p.name);
        return result;
    }

    long countOf(const QString& name) const
    {
        return std::count_if(posted.begin(), posted.end(), [&](const Posted& p) { return p.name == name; });
    }

    QObject observer;
    QWidget window;
    ui::TextField* field = nullptr;
    ui::TextView* view = nullptr;
    std::vector<Posted> posted;
};

TEST_F(KeyboardTest, RisesOnFocusStaysAcrossInputsAndFallsWhenEditingEnds)
{
    field->becomeFirstResponder();
    // The first focus posts the frame change before the show. The end frame spans the bottom 291
    // rows, with its top at 812 − 291 = 521.
    ASSERT_EQ(names(), (std::vector<QString>{KeyboardNotifications::WillChangeFrame,
                                             KeyboardNotifications::WillShow}));
    EXPECT_EQ(posted[1].frame, QRect(0, 812 - 291, 375, 291));
    EXPECT_DOUBLE_EQ(posted[1].duration, 0.25);

    posted.clear();
    // Moving editing between inputs posts only WillShow, with no hide and no frame change.
    view->becomeFirstResponder();   // the keyboard stays up between the two
    EXPECT_EQ(names(), std::vector<QString>{KeyboardNotifications::WillShow});

    posted.clear();
    EXPECT_TRUE(ui::Responder::endEditing(&window));
    EXPECT_FALSE(view->isFirstResponder());
    ASSERT_EQ(names(), (std::vector<QString>{KeyboardNotifications::WillChangeFrame,
                                             KeyboardNotifications::WillHide}));
    // When the keyboard is lowered, the end frame starts at 812, the window's bottom edge.
    EXPECT_EQ(posted[1].frame.top(), 812);
    EXPECT_FALSE(KeyboardNotifications::shared().isVisible());
}

TEST_F(KeyboardTest, ClicksMoveEditingBetweenInputsWithoutLoweringTheKeyboard)
{
    field->setGeometry(0, 100, 375, 40);
    view->setGeometry(0, 200, 375, 80);
    window.activateWindow();
    // Clicks only move focus in an active window, so the test waits for activation before
    // clicking.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    EXPECT_TRUE(field->isFirstResponder());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(view->isFirstResponder());
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(countOf(KeyboardNotifications::WillHide), 0);

    // A field that refuses to begin leaves editing where it was.
    field->shouldBeginEditing = [](ui::TextField*) { return false; };
    // The refused field takes neither editing nor focus, and the keyboard stays up.
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    EXPECT_TRUE(view->isFirstResponder());
    EXPECT_TRUE(view->hasFocus());
    EXPECT_EQ(countOf(KeyboardNotifications::WillHide), 0);
}

// The simulated keyboard is drawn where it rises, under an accessory bar when there is one; a
// wheel takes its place, and it goes when editing ends.
TEST_F(KeyboardTest, TheSimulatedKeyboardIsDrawnWhereItRises)
{
    // The panel is looked up on each call because it may not exist before the first rise.
    const auto keys = [] {
        QWidget* panel = KeyboardNotifications::shared().panel();
        return panel ? panel->findChild<ui::SimulatedKeyboard*>() : nullptr;
    };
    auto* bar = new QWidget;
    bar->setFixedHeight(44);
    field->setInputAccessoryView(bar);
    field->becomeFirstResponder();
    ASSERT_FALSE(posted.empty());
    // The frame includes the 44-pixel bar: its top is 812 − 291 − 44 = 477 and its height is 335.
    // The keys themselves sit 44 lower, at 521, beneath the bar.
    EXPECT_EQ(posted.back().frame, QRect(0, 812 - 291 - 44, 375, 291 + 44));
    ASSERT_NE(keys(), nullptr);
    EXPECT_TRUE(keys()->isVisible());
    EXPECT_EQ(keys()->mapTo(&window, QPoint(0, 0)), QPoint(0, 812 - 291));
    EXPECT_EQ(keys()->size(), QSize(375, 291));
    EXPECT_TRUE(bar->isVisible());

    auto* wheel = new QWidget;
    wheel->setFixedHeight(216);
    view->setInputView(wheel);
    view->becomeFirstResponder();
    // The view's wheel replaces the keys while the view edits.
    EXPECT_FALSE(keys()->isVisible());
    EXPECT_TRUE(wheel->isVisible());

    ui::Responder::endEditing(&window);
    EXPECT_FALSE(KeyboardNotifications::shared().panel()->isVisible());

    // With simulation off and no accessory bar, a plain field draws nothing, so the panel stays
    // hidden.
    KeyboardNotifications::shared().setSimulationEnabled(false);
    field->setInputAccessoryView(nullptr);
    field->becomeFirstResponder();
    EXPECT_FALSE(KeyboardNotifications::shared().panel()->isVisible());
}

TEST_F(KeyboardTest, InputViewTakesTheKeyboardsPlace)
{
    auto* wheel = new QWidget;
    wheel->setFixedHeight(216);
    field->setInputView(wheel);

    field->becomeFirstResponder();
    ASSERT_FALSE(posted.empty());
    // The wheel's 216 rows set both the posted frame and the panel geometry, with the top at 596.
    EXPECT_EQ(posted.back().frame, QRect(0, 812 - 216, 375, 216));
    QWidget* panel = KeyboardNotifications::shared().panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(wheel->isVisible());
    EXPECT_EQ(panel->geometry(), QRect(0, 812 - 216, 375, 216));

    field->resignFirstResponder();
    EXPECT_FALSE(wheel->isVisible());
    // Resigning hides the wheel and hands it back to the field that owns it.
    EXPECT_EQ(wheel->parentWidget(), field);
}

TEST_F(KeyboardTest, RefusedBeginAndHardwareKeyboardPostNothing)
{
    // A refused begin posts nothing. With simulation off, focusing and resigning a plain view
    // posts nothing either.
    field->shouldBeginEditing = [](ui::TextField*) { return false; };
    field->becomeFirstResponder();
    KeyboardNotifications::shared().setSimulationEnabled(false);
    view->becomeFirstResponder();
    view->resignFirstResponder();
    EXPECT_TRUE(posted.empty());
}

// A desktop with a hardware keyboard: plain text inputs take no room at the bottom, while what
// is drawn there (a wheel, an accessory bar) rises as before and goes when a plain input follows.
TEST_F(KeyboardTest, HardwareKeyboardRaisesOnlyWhatIsDrawn)
{
    KeyboardNotifications::shared().setSimulationEnabled(false);
    field->becomeFirstResponder();
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(KeyboardNotifications::shared().isVisible());

    auto* wheelField = new ui::TextField(&window);
    auto* wheel = new QWidget;
    wheel->setFixedHeight(216);
    wheelField->setInputView(wheel);
    // A wheel still rises with a hardware keyboard, posting WillShow with its 216-high frame.
    wheelField->becomeFirstResponder();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().name, KeyboardNotifications::WillShow);
    EXPECT_EQ(posted.back().frame, QRect(0, 812 - 216, 375, 216));
    EXPECT_TRUE(wheel->isVisible());

    posted.clear();
    // A following plain input lowers the wheel with exactly one WillHide.
    view->becomeFirstResponder();
    EXPECT_EQ(countOf(KeyboardNotifications::WillHide), 1);
    EXPECT_FALSE(KeyboardNotifications::shared().isVisible());
    EXPECT_FALSE(wheel->isVisible());
}

TEST_F(KeyboardTest, EndEditingOnlyReachesInsideItsRoot)
{
    QWidget elsewhere;
    field->becomeFirstResponder();
    // `elsewhere` does not contain the field, so ending editing there leaves the field first
    // responder.
    ui::Responder::endEditing(&elsewhere);
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(ui::Responder::firstResponder(&window), field);
    ui::Responder::endEditing(&window);
    EXPECT_EQ(ui::Responder::current(), nullptr);
}

TEST_F(KeyboardTest, LeavingTheScreenLowersTheKeyboard)
{
    auto* screen = new QWidget(&window);
    auto* inScreen = new ui::TextField(screen);
    screen->show();
    inScreen->becomeFirstResponder();
    // Hiding an ancestor of the first responder resigns it and lowers the keyboard.
    screen->hide();
    EXPECT_FALSE(inScreen->isFirstResponder());
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().name, KeyboardNotifications::WillHide);

    posted.clear();
    field->becomeFirstResponder();
    // Deleting the first responder clears the current responder and posts WillHide.
    delete field;
    EXPECT_EQ(ui::Responder::current(), nullptr);
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().name, KeyboardNotifications::WillHide);
}

TEST_F(KeyboardTest, InjectedNotificationsReachObservers)
{
    // Injection posts exactly one notification with the given frame and duration, and no
    // accompanying frame change.
    KeyboardNotifications::inject(KeyboardNotifications::WillShow, QRect(0, 500, 375, 312), 0.3);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].frame, QRect(0, 500, 375, 312));
    EXPECT_DOUBLE_EQ(posted[0].duration, 0.3);
}

} // namespace
