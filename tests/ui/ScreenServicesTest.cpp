/*
 * Tests services around screens. A storyboard builds screens by identifier, hex strings parse to
 * colours, and toasts are timed on a manual clock and stack above alerts and sheets. The file also
 * covers the per-view activity indicator, touch delivery with tap counts, and scaling the phone
 * window to fit a display. The tests that use `ScreenTest` get a fresh shown window, and the rest
 * use no window at all.
 */
#include "ScreenFixture.h"

#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Toast.h"
#include "support/ManualClock.h"

#include <QPushButton>
#include <QTest>

using ui::ViewController;

namespace {

// Two empty screen classes, so `instantiate<T>` can be checked against a matching and a
// non-matching class.
class LoginScreen : public ViewController {};
class OtherScreen : public ViewController {};

// Records the touches that reach it.
class TouchScreen : public ViewController {
public:
    // Each touch the screen receives through `touchesBegan`, in order.
    std::vector<ui::Touch> touches;
    QPushButton* button = nullptr;
    // A plain widget, so clicks on it pass through to the screen as touches. `button` is a control
    // that keeps its own clicks.
    QWidget* logo = nullptr;

protected:
    void viewDidLoad() override
    {
        logo = new QWidget(view());
        logo->setGeometry(100, 100, 80, 80);
        button = new QPushButton(QStringLiteral("登录"), view());
        button->setGeometry(100, 300, 100, 44);
    }
    void touchesBegan(const ui::Touch& touch) override { touches.push_back(touch); }
};

} // namespace

TEST(Storyboard, InstantiatesByIdentifierAndRefusesAnotherClass)
{
    ui::Storyboard board;
    int made = 0;
    // The factory counts its calls, so the test can tell how many `instantiate` calls actually
    // built a screen.
    board.registerScreen(QStringLiteral("LoginViewController"), [&] {
        ++made;
        return new LoginScreen;
    });
    // An unknown identifier returns null without calling any factory.
    EXPECT_EQ(board.instantiate(QStringLiteral("Nope")), nullptr);

    // No window holds these screens, so the test owns and frees them.
    std::unique_ptr<ViewController> plain(board.instantiate(QStringLiteral("LoginViewController")));
    EXPECT_NE(dynamic_cast<LoginScreen*>(plain.get()), nullptr);
    std::unique_ptr<LoginScreen> typed(board.instantiate<LoginScreen>(QStringLiteral("LoginViewController")));
    EXPECT_NE(typed, nullptr);
    // Every `instantiate` call builds a new screen.
    EXPECT_NE(typed.get(), plain.get());
    // The identifier is known, so its factory runs, but the result is not an `OtherScreen` and
    // null is returned.
    EXPECT_EQ(board.instantiate<OtherScreen>(QStringLiteral("LoginViewController")), nullptr);
    EXPECT_EQ(board.instantiate<OtherScreen>(QStringLiteral("Nope")), nullptr);
    // Three calls built a screen: the plain one, the typed one, and the mismatched one.
    EXPECT_EQ(made, 3);
}

TEST(Theme, ColorFromHex)
{
    // Six digits parse with or without '#'. Eight digits put alpha first, so "80" gives alpha 128.
    // Three digits, a non-hex digit, and an empty string all give an invalid QColor.
    const std::vector<std::pair<const char*, QColor>> cases = {
        {"#FF8000", QColor(255, 128, 0)},
        {"1a2B3c", QColor(0x1A, 0x2B, 0x3C)},
        {"#80FF0000", QColor(255, 0, 0, 128)},
        {"#FFF", QColor()},
        {"#GG0000", QColor()},
        {"", QColor()},
    };
    for (const auto& [hex, expected] : cases)
        EXPECT_EQ(ui::colorFromHex(QString::fromLatin1(hex)), expected) << hex;
}

TEST_F(ScreenTest, ToastIsCentredRecordedAndGoesAfterTheSharedDuration)
{
    ManualClock clock;
    auto* root = screen("A");
    window->setRootViewController(root);
    // Empties the record so `messages()` lists only this test's toasts.
    ui::Toast::clearRecord();
    ui::Toast::show(root->view(), QStringLiteral("网络错误"));
    // A toast with no view is still recorded, though it has nowhere to show.
    ui::Toast::show(nullptr, QStringLiteral("无处显示"));
    EXPECT_EQ(ui::Toast::messages(), (QStringList{"网络错误", "无处显示"}));
    EXPECT_EQ(probes::lastToast(), "无处显示");

    QWidget* toast = ui::Toast::showing(root->view());
    ASSERT_NE(toast, nullptr);
    // Allows one pixel either way, because halving an odd width or height rounds.
    EXPECT_LE(std::abs(toast->geometry().center().x() - root->view()->width() / 2), 1);
    EXPECT_LE(std::abs(toast->geometry().center().y() - root->view()->height() / 2), 1);

    // Just short of the shared duration the toast is still up, and the next 0.1 takes it down.
    clock.advance(ui::Toast::defaultDuration() - 0.1);
    EXPECT_NE(ui::Toast::showing(root->view()), nullptr);
    clock.advance(0.1);
    EXPECT_EQ(ui::Toast::showing(root->view()), nullptr);
}

// A toast told while an alert or a sheet is up is drawn above it, below the alert's box where
// they would overlap; a full-screen screen presented over its view covers it.
TEST_F(ScreenTest, AToastStandsAboveAlertsAndSheetsClearOfTheAlertBox)
{
    ManualClock clock;
    auto* root = screen("A");
    window->setRootViewController(root);
    // A widget's place among the window's children, where a higher index is drawn above a lower
    // one.
    const auto stackIndex = [&](QWidget* widget) { return window->children().indexOf(widget); };
    // True when the toast does not overlap the box, starts below the box's bottom edge, ends
    // inside the window, and is centred across within a pixel.
    const auto clearBelow = [&](QWidget* toast, const QRect& box) {
        const QRect frame = toast->geometry();
        return !frame.intersects(box) && frame.top() > box.bottom() && frame.bottom() < window->height()
            && std::abs(frame.center().x() - window->width() / 2) <= 1;
    };

    auto* progress = new ui::AlertController(QStringLiteral("开锁中"), QStringLiteral("请稍候"));
    // Unanimated presentation, so the alert is in place without advancing the clock.
    ASSERT_TRUE(root->present(progress, false));
    ui::Toast::show(root->view(), QStringLiteral("开锁信息上报失败，请稍后重试"));
    QWidget* toast = ui::Toast::showing(root->view());
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->isVisible());
    EXPECT_GT(stackIndex(toast), stackIndex(progress->view()));
    EXPECT_TRUE(clearBelow(toast, progress->boxGeometry()));

    // The progress alert gives way to a taller result alert: the toast rises over it, clear of it.
    progress->dismiss(false);
    auto* result = new ui::AlertController(QStringLiteral("送签成功"),
                                           QStringLiteral("本次存档已送签，请在审核结果出来之前保持蓝牙锁关闭。"));
    result->addAction(QStringLiteral("确定"));
    ASSERT_TRUE(root->present(result, false));
    // The same toast widget is raised above the new alert and moved clear below its taller box.
    EXPECT_GT(stackIndex(toast), stackIndex(result->view()));
    EXPECT_TRUE(clearBelow(toast, result->boxGeometry()));
    probes::tapAlertAction(QStringLiteral("确定"));

    // Alone, it is centred again; over a sheet it stays on top.
    ui::Toast::show(root->view(), QStringLiteral("关锁信息上报失败"));
    toast = ui::Toast::showing(root->view());
    ASSERT_NE(toast, nullptr);
    // With no alert up, the new toast is centred vertically in the window.
    EXPECT_LE(std::abs(toast->geometry().center().y() - window->height() / 2), 1);
    auto* sheet = new ui::AlertController({}, {}, ui::AlertController::Style::ActionSheet);
    sheet->addAction(QStringLiteral("拍照"));
    sheet->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Cancel);
    ASSERT_TRUE(root->present(sheet, false));
    EXPECT_GT(stackIndex(toast), stackIndex(sheet->view()));
    // Over a sheet the toast only has to stay off the sheet's box.
    EXPECT_FALSE(toast->geometry().intersects(sheet->boxGeometry()));
    probes::tapAlertAction(QStringLiteral("取消"));

    auto* cover = screen("B");
    ASSERT_TRUE(root->present(cover, false));
    // A full-screen presentation is stacked above the toast.
    EXPECT_LT(stackIndex(toast), stackIndex(cover->view()));
}

TEST_F(ScreenTest, IndicatorIsOnePerViewAndTheFirstHideRemovesIt)
{
    auto* root = screen("A");
    window->setRootViewController(root);
    QWidget* view = root->view();
    // The first show centres the indicator on (187, 406). The second show on the same view neither
    // moves it nor adds another one.
    ui::ActivityIndicator::show(view, QPoint(187, 406));
    ui::ActivityIndicator::show(view, QPoint(10, 10));
    EXPECT_TRUE(probes::hudShown(view));
    const QRect hud = ui::ActivityIndicator::indicator(view)->geometry();
    EXPECT_EQ(hud.topLeft() + QPoint(hud.width() / 2, hud.height() / 2), QPoint(187, 406));
    // The view holds exactly one child widget: the indicator.
    EXPECT_EQ(view->findChildren<QWidget*>().size(), 1);
    ui::ActivityIndicator::hide(view);
    EXPECT_FALSE(probes::hudShown(view));
    // Hiding again, hiding a null view, and showing on a null view change nothing.
    ui::ActivityIndicator::hide(view);
    ui::ActivityIndicator::hide(nullptr);
    ui::ActivityIndicator::show(nullptr, QPoint());
    EXPECT_FALSE(ui::ActivityIndicator::isShown(nullptr));
}

TEST_F(ScreenTest, UntakenTouchesReachTheScreenWithTheirTapCount)
{
    ManualClock clock;
    auto* touchScreen = new TouchScreen;
    window->setRootViewController(new ui::NavigationController(touchScreen));
    QWidget* logo = touchScreen->logo;

    // Five clicks 0.2 apart, each one pixel further right. Each counts as another tap of the same
    // run, so the last has count 5.
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(logo, Qt::LeftButton, {}, QPoint(10 + i, 10));
        clock.advance(0.2);
    }
    ASSERT_EQ(touchScreen->touches.size(), 5u);
    EXPECT_EQ(touchScreen->touches.back().tapCount, 5);
    EXPECT_EQ(touchScreen->touches.back().view, logo);
    // The location is in the screen's view coordinates: the last click at (14, 10) on the logo,
    // mapped up.
    EXPECT_EQ(touchScreen->touches.back().location, logo->mapTo(touchScreen->view(), QPoint(14, 10)));

    // A pause longer than the multi-tap interval starts a new count; so does a far tap.
    clock.advance(0.4);
    QTest::mouseClick(logo, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(touchScreen->touches.back().tapCount, 1);
    // A click far from the last one starts a new count even with no pause.
    QTest::mouseClick(touchScreen->view(), Qt::LeftButton, {}, QPoint(300, 700));
    EXPECT_EQ(touchScreen->touches.back().tapCount, 1);

    // A control takes its own touches.
    const std::size_t before = touchScreen->touches.size();
    // The push button takes the click itself, so the screen records nothing.
    QTest::mouseClick(touchScreen->button, Qt::LeftButton);
    EXPECT_EQ(touchScreen->touches.size(), before);
}

#include "platform/ui/WindowFit.h"

// The phone window shrinks by one factor to fit a short display, never grows.
TEST(WindowFit, ScalesDownToFitTheDisplayKeepingProportions)
{
    // The display size available and the scale the 375×812 phone window should get for it.
    struct Case { QSize available; double scale; };
    const QSize phone(375, 812);
    const int frame = ui::WindowFit::kFrameHeight;
    // At 1920×1080 the window fits and keeps scale 1. At 728 high the height limits it to
    // 728/(812+frame). At 300 wide the width limits it to 300/375 = 0.8. An empty size leaves
    // scale 1.
    for (const Case& c : {Case{{1920, 1080}, 1.0}, Case{{1366, 852}, 1.0},
                          Case{{1366, 728}, 728.0 / (812 + frame)}, Case{{1280, 600}, 600.0 / (812 + frame)},
                          Case{{300, 2000}, 300.0 / 375}, Case{{}, 1.0}}) {
        EXPECT_DOUBLE_EQ(ui::WindowFit::scaleFor(phone, c.available), c.scale)
            << c.available.width() << "x" << c.available.height();
    }
}
