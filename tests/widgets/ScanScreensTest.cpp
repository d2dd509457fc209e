/*
 * Checks how a scanned text becomes a page address, and how the styled scanner, its alert, its
 * flash button and the "my code" screen behave. Address tests decode each text into a ScanResult
 * and expect either the notes page address or the raw text, both ending with the three user values
 * read from User::shared(). Screen tests install a fake frame source through CodeScanner's
 * factory, push results into it, flush events, then inspect the top screen and any alert. Every
 * fixture signs a user in at set-up and out at tear-down, because that shared user outlives each
 * test.
 */
#include "app/core/User.h"
#include "app/widgets/MyCodeViewController.h"
#include "app/widgets/ScanImages.h"
#include "app/widgets/ScanResult.h"
#include "app/widgets/StyledScanViewController.h"
#include "app/widgets/WebViewController.h"
#include "platform/scan/CodeScanner.h"
#include "platform/scan/FakeFrameSource.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/InputProbes.h"
#include "support/ScreenProbes.h"
#include "widgets/WidgetsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace app;

namespace {

// Writes all three values into the shared User, which address building reads; std::nullopt clears
// a value, which then shows as empty in the address.
void signIn(const std::optional<QString>& name, const std::optional<QString>& ou1,
            const std::optional<QString>& ou2)
{
    User::shared().setUsername(name);
    User::shared().setOu1(ou1);
    User::shared().setOu2(ou2);
}

// The suffix expected for the user ScanPayloadTest signs in; it is joined with "&" even when the
// text has no query.
const QString kUser = QStringLiteral("&username=%E5%BC%A0%E4%B8%89&ou1=ACME&ou2=IT%20Dept");

struct PayloadCase {
    const char* name;
    const char* text;
    // When false, decodeModel must give nothing and address is the raw text plus the user suffix.
    bool decodes;
    QString address; // opened after the scan (after "确认" when it does not decode)
};

class ScanPayloadTest : public ::testing::TestWithParam<PayloadCase> {
protected:
    // Signs in the values kUser carries, so every case's expected address can end with it.
    void SetUp() override { signIn(QStringLiteral("张三"), QStringLiteral("ACME"), QStringLiteral("IT Dept")); }
    void TearDown() override { signIn(std::nullopt, std::nullopt, std::nullopt); }
};

} // namespace

TEST_P(ScanPayloadTest, BuildsThePageAddress)
{
    const PayloadCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    // Text becomes a JSON dictionary and then the model; a missing "dyYN" or a numeric "key"
    // already yields nullopt.
    const std::optional<ScanResult> payload = decodeModel<ScanResult>(dictionaryFromJSONString(text));
    ASSERT_EQ(payload.has_value(), c.decodes);
    // A decoded payload builds the notes page address; anything else only gets the user values
    // appended.
    EXPECT_EQ(payload ? notesPageAddress(*payload) : addressWithUserValues(text), c.address);
}

INSTANTIATE_TEST_SUITE_P(
    Payloads, ScanPayloadTest,
    ::testing::Values(
        PayloadCase{"NotesObject",
                    R"({"server":"10.1.1.5","db":"app/oa.nsf","form":"Q1","key":"k 1","dyYN":"Y","extra":3})", true,
                    QStringLiteral("http://10.1.1.5/app/oa.nsf/Q1?key=k%201&dyYN=Y") + kUser},
        // A key smuggling another identity stays one value.
        PayloadCase{"KeyWithAmpersand",
                    R"({"server":"s","db":"d","form":"f","key":"a&username=boss","dyYN":"N"})", true,
                    QStringLiteral("http://s/d/f?key=a%26username%3Dboss&dyYN=N") + kUser},
        PayloadCase{"MissingDyYN", R"({"server":"s","db":"d","form":"f","key":"k"})", false,
                    QStringLiteral(R"({"server":"s","db":"d","form":"f","key":"k"})") + kUser},
        PayloadCase{"NumericKey", R"({"server":"s","db":"d","form":"f","key":7,"dyYN":"Y"})", false,
                    QStringLiteral(R"({"server":"s","db":"d","form":"f","key":7,"dyYN":"Y"})") + kUser},
        PayloadCase{"PlainAddressWithoutQuery", "http://example.com/page", false,
                    QStringLiteral("http://example.com/page") + kUser},
        PayloadCase{"JsonArray", R"([{"server":"s"}])", false, QStringLiteral(R"([{"server":"s"}])") + kUser},
        PayloadCase{"NotJson", "{broken", false, QStringLiteral("{broken") + kUser}),
    [](const ::testing::TestParamInfo<PayloadCase>& info) { return std::string(info.param.name); });

TEST(ScanPayload, NoUserLeavesTheThreeValuesEmpty)
{
    // Signing out first keeps an earlier test's user out; each name then appears with an empty
    // value.
    signIn(std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(addressWithUserValues(QStringLiteral("http://h/p?a=1")),
              QStringLiteral("http://h/p?a=1&username=&ou1=&ou2="));
    // A JSON scalar is not an object, so the dictionary comes back empty.
    EXPECT_TRUE(dictionaryFromJSONString(QStringLiteral("42")).empty());
}

namespace {

class StyledScanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each CodeScanner made from now on gets a fake source; the raw pointer is kept so tests
        // can push results and read the torch, while the returned unique_ptr hands ownership to
        // the caller.
        scan::CodeScanner::setFrameSourceFactory([this] {
            auto fake = std::make_unique<scan::FakeFrameSource>();
            source = fake.get();
            return fake;
        });
        // With ou1 unset, addresses in these tests read "ou1=" with no value.
        signIn(QStringLiteral("lee"), std::nullopt, QStringLiteral("ops"));
        window = std::make_unique<ui::Window>();
        window->makeKeyAndVisible();
        scanner = new StyledScanViewController;
        ScanViewStyle style;
        style.centerUpOffset = 30;
        scanner->setStyle(style);
        // Wrapping the scanner in a navigation controller gives a stack that a WebViewController
        // can be pushed onto.
        nav = new ui::NavigationController(scanner);
        window->setRootViewController(nav);
        // Lets the window lay out and the scanner appear before a test reads its views.
        probes::flushEvents();
    }
    void TearDown() override
    {
        // The factory and the user are reset only after the window and everything it shows have
        // been torn down.
        window.reset();
        probes::flushEvents();
        scan::CodeScanner::setFrameSourceFactory({});
        signIn(std::nullopt, std::nullopt, std::nullopt);
    }

    // Feeds one QR result through the fake source as if the camera had decoded it; the flush lets
    // the scanner react before the caller checks.
    void scanText(const QString& text)
    {
        scan::ScanResult result;
        result.text = text;
        result.format = QStringLiteral("QRCode");
        ASSERT_TRUE(source->pushResults({result}));
        probes::flushEvents();
    }

    QString openedAddress()
    {
        auto* page = probes::topScreenAs<WebViewController>();
        return page ? page->url() : QString();
    }

    std::unique_ptr<ui::Window> window;
    ui::NavigationController* nav = nullptr;
    StyledScanViewController* scanner = nullptr;
    scan::FakeFrameSource* source = nullptr;
};

} // namespace

TEST_F(StyledScanTest, SetsUpOnceWithRaisedAreaAndCodeImages)
{
    EXPECT_TRUE(scanner->isNeedCodeImage());
    EXPECT_DOUBLE_EQ(scanner->style()->centerUpOffset, 40);
    ASSERT_NE(scanner->bottomItemsView(), nullptr);
    QWidget* bar = scanner->bottomItemsView();
    // A bar 100 high whose top sits 200 above the view's bottom, e.g. y 467 in a 667-high view,
    // across the full width.
    EXPECT_EQ(bar->geometry(), QRect(0, scanner->view()->height() - 200, scanner->view()->width(), 100));
    auto centreX = [](QWidget* w) { return w->x() + w->width() / 2.0; };
    // Within a pixel, flash is centred at three quarters of the bar and photo at one quarter; on a
    // 400-wide bar, 300 and 100.
    EXPECT_NEAR(centreX(scanner->btnFlash()), bar->width() * 0.75, 1);
    EXPECT_NEAR(centreX(scanner->btnPhoto()), bar->width() * 0.25, 1);
    EXPECT_EQ(scanner->btnFlash()->size(), QSize(65, 87));

    // Appearing again must keep the same bar instead of building another.
    scanner->runAppearAgain();
    EXPECT_EQ(scanner->bottomItemsView(), bar);
}

TEST_F(StyledScanTest, NotesCodeOpensThePageAtOnce)
{
    scanText(QStringLiteral(R"({"server":"127.0.0.1:9","db":"d","form":"f","key":"k","dyYN":"Y"})"));
    EXPECT_EQ(probes::presentedAlert(), nullptr);
    // All five fields decode, so the page opens with no alert; ou1 is empty because SetUp left it
    // unset.
    EXPECT_EQ(openedAddress(), QStringLiteral("http://127.0.0.1:9/d/f?key=k&dyYN=Y&username=lee&ou1=&ou2=ops"));
    EXPECT_TRUE(probes::topScreen()->hidesBottomBarWhenPushed());
}

TEST_F(StyledScanTest, OtherTextAsksThenOpensItWithTheUserValues)
{
    // Not JSON, so the scanner asks first and stays on top until "确认" is tapped.
    scanText(QStringLiteral("127.0.0.1:9/page"));
    EXPECT_EQ(probes::alertTitle(), QStringLiteral("提示"));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("点击确定直接跳转"));
    EXPECT_EQ(probes::alertActions(), QStringList{"确认"});
    EXPECT_EQ(probes::topScreen(), scanner);
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确认")));
    probes::flushEvents();
    // The raw text is opened as it is, with the user values after "&" though it has no query.
    EXPECT_EQ(openedAddress(), QStringLiteral("127.0.0.1:9/page&username=lee&ou1=&ou2=ops"));
}

TEST_F(StyledScanTest, CodesWithoutTextAreSkipped)
{
    scan::ScanResult blank;
    blank.format = QStringLiteral("QRCode");
    ASSERT_TRUE(source->pushResults({blank}));
    probes::flushEvents();
    // A result with no text brings neither an alert nor a page.
    EXPECT_EQ(probes::presentedAlert(), nullptr);
    EXPECT_EQ(probes::topScreen(), scanner);
}

TEST_F(StyledScanTest, FlashButtonTogglesFlagTorchAndImage)
{
    ui::Button* flash = scanner->btnFlash();
    // One tap turns the flag, the fake torch and the button image on together.
    probe::tap(flash);
    EXPECT_TRUE(scanner->isOpenedFlash());
    EXPECT_TRUE(source->isTorchOn());
    EXPECT_EQ(flash->image().toImage(), ScanImages::flashOn().toImage());
    // sendActions runs the same handler without a pointer event and turns all three back off.
    flash->sendActions();
    EXPECT_FALSE(scanner->isOpenedFlash());
    EXPECT_FALSE(source->isTorchOn());
    EXPECT_EQ(flash->image().toImage(), ScanImages::flashOff().toImage());
}

TEST(ScanScreens, OutsideANavigationStackTheAlertStillShowsButNothingOpens)
{
    auto window = std::make_unique<ui::Window>();
    window->makeKeyAndVisible();
    auto* scanner = new StyledScanViewController;
    window->setRootViewController(scanner);
    probes::flushEvents();
    scan::ScanResult result;
    result.text = QStringLiteral("[1,2]");
    // "[1,2]" does not decode, so this takes the alert path; called directly, it needs no frame
    // source.
    scanner->handleScanResults({result});
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确认")));
    probes::flushEvents();
    // With the scanner as root there is no stack, so "确认" pushes nothing.
    EXPECT_EQ(probes::topScreen(), scanner);
    // No fixture here, so the window is torn down and deferred deletions flushed before the test
    // ends.
    window.reset();
    probes::flushEvents();
}

TEST(ScanScreens, MyCodeShowsBothCodes)
{
    auto window = std::make_unique<ui::Window>();
    window->makeKeyAndVisible();
    auto* screen = new MyCodeViewController;
    window->setRootViewController(screen);
    probes::flushEvents();
    const int w = screen->view()->width();
    // In a 600-wide view the QR view is 500 wide; integer division rounds down.
    EXPECT_EQ(screen->qrView()->width(), w * 5 / 6);
    // geometry().bottom() is the last row inside the view, so +1 is the first row below it, and
    // the second view starts 20 lower.
    EXPECT_EQ(screen->tView()->y(), screen->qrView()->geometry().bottom() + 1 + 20);
    EXPECT_FALSE(screen->qrImgView()->image().isNull());
    EXPECT_FALSE(screen->tImgView()->image().isNull());
    window.reset();
    probes::flushEvents();
}

// The bottom bar is 60% black over the camera picture: a white picture under it shows grey.
TEST_F(StyledScanTest, BottomBarDarkensThePictureUnderItBySixtyPercent)
{
    QWidget* root = scanner->view();
    QWidget* bar = scanner->bottomItemsView();
    ASSERT_NE(bar, nullptr);
    // A white widget filling the root, stacked just under the bar, gives a known colour beneath
    // it.
    auto* picture = new QWidget(root);
    picture->setGeometry(root->rect());
    picture->setAutoFillBackground(true);
    QPalette palette = picture->palette();
    palette.setColor(QPalette::Window, Qt::white);
    picture->setPalette(palette);
    picture->show();
    picture->stackUnder(bar);

    const QImage shot = root->grab().toImage();
    // The grab is in device pixels, so logical points are scaled; at ratio 2 the sample at (5, bar
    // top + 5) reads (10, 2 × (bar top + 5)).
    const double ratio = shot.width() / double(root->width());
    const QColor underBar = shot.pixelColor(int(5 * ratio), int((bar->y() + 5) * ratio));
    // 60% black over white leaves 40% of 255, about 102; the margin of 2 covers rounding, and
    // equal channels show no tint.
    EXPECT_NEAR(underBar.red(), 255 * 0.4, 2);
    EXPECT_EQ(underBar.red(), underBar.green());
    EXPECT_EQ(underBar.red(), underBar.blue());
}
