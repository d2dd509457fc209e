/*
 * Tests a tap gesture recognizer attached to a container widget. The fixture builds a phone-sized
 * window whose area holds a label and a button, and counts both the recognizer's callbacks and the
 * button's own taps. Each test sends mouse events, lets the event loop run, then checks which
 * counter moved and what the recognizer handed over.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "support/InputProbes.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TapGestureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(375, 812);
        area = new QWidget(&window);
        area->setGeometry(0, 0, 375, 400);
        label = new ui::Label("tap me", area);
        label->setGeometry(10, 10, 100, 30);
        button = new ui::Button(area);
        button->setGeometry(10, 100, 100, 40);
        button->addTarget(nullptr, "tap", [this](ui::Button*) { ++buttonTaps; });
        // The callback copies payload() and views() when recognition happens, because the tests
        // read them only after the events have been processed.
        recognizer = new ui::TapGestureRecognizer(area, [this](ui::TapGestureRecognizer& r) {
            ++recognised;
            payload = r.payload();
            views = r.views();
        });
        window.show();
    }

    QWidget window;
    QWidget* area = nullptr;
    ui::Label* label = nullptr;
    ui::Button* button = nullptr;
    ui::TapGestureRecognizer* recognizer = nullptr;
    int recognised = 0;
    int buttonTaps = 0;
    QVariant payload;
    QList<QPointer<QWidget>> views;
};

TEST_F(TapGestureTest, TapOnTheViewCarriesThePayload)
{
    recognizer->setPayload(42);
    recognizer->setViews({label});
    QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    // processEvents lets any recognition queued by the click run before the counters are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(recognised, 1);
    EXPECT_EQ(payload.toInt(), 42);
    ASSERT_EQ(views.size(), 1);
    EXPECT_EQ(views[0], label);
}

TEST_F(TapGestureTest, ButtonsKeepTheirTapsAndOutsideTapsAreIgnored)
{
    // The button lies inside the area the recognizer watches, so its tap must reach only its own
    // target; the second click lands in `outside`, at y 500, below the area's 400-pixel height.
    probe::tap(button);
    QWidget outside(&window);
    outside.setGeometry(0, 500, 375, 100);
    outside.show();
    QTest::mouseClick(&outside, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(buttonTaps, 1);
    EXPECT_EQ(recognised, 0);
}

TEST_F(TapGestureTest, ADragIsNoTap)
{
    // Press and release are 60 pixels apart in x, and the test expects that movement to count as a
    // drag, so no tap is recognised.
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(260, 200));
    QCoreApplication::processEvents();
    EXPECT_EQ(recognised, 0);
}

} // namespace
