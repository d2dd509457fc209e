/*
 * Checks the full-screen picture zoom of ImageAmplification, loadImageFromURL through the shared
 * ImageDownloader, and the Imagepicktest demonstration screen. The zoom tests open a ZoomTap
 * overlay in the fixture window from an image view at (40, 300, 100, 60). They drive its grow and
 * shrink animations by advancing a manual clock, and each open zoom appears as one ZoomTap child
 * of the window. The loader tests run against a local TestServer. They learn that a reply has been
 * handled from the server's request list, the image view, captured log lines and the loader's
 * session.
 */
#include "app/core/GlobalConstants.h"
#include "app/widgets/ImageAmplification.h"
#include "app/widgets/Imagepicktest.h"
#include "app/widgets/LoadImageFromURL.h"
#include "httpserver/TestServer.h"
#include "platform/foundation/Log.h"
#include "platform/net/HttpSession.h"
#include "platform/ui/ImageDownloader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "support/ManualClock.h"
#include "support/ScreenProbes.h"
#include "support/WaitProbes.h"
#include "widgets/WidgetsTestSupport.h"

#include <QBuffer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace app;

namespace {

// Filled with a single colour, so its size alone tells one picture from another.
QImage solidImage(int w, int h, const QColor& color)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Encodes the image as PNG in memory, for the test server to serve.
QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class ImageZoomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<ui::Window>();
        window->makeKeyAndVisible();
        host = new ui::ViewController;
        window->setRootViewController(host);
        source = new ui::ImageView(host->view());
        source->setGeometry(40, 300, 100, 60);
        source->show();
        probes::flushEvents();
    }
    void TearDown() override
    {
        window.reset();
        probes::flushEvents();
    }
    QList<ZoomTap*> overlays() const { return window->findChildren<ZoomTap*>(); }
    // Advances just past one animation's length, so the overlay reaches its end state.
    void finishAnimation() { clock.advance(ImageAmplification::animationDuration + 0.05); }

    ManualClock clock;
    std::unique_ptr<ui::Window> window;
    ui::ViewController* host = nullptr;
    ui::ImageView* source = nullptr;
};

} // namespace

TEST_F(ImageZoomTest, NoImageOpensNothing)
{
    // The source has no image yet, so it opens no overlay; a null source opens none either.
    ImageAmplification::shared().showFullScreen(source, 1);
    finishAnimation();
    EXPECT_TRUE(overlays().isEmpty());
    ImageAmplification::shared().showFullScreen(nullptr, 1);
    EXPECT_TRUE(overlays().isEmpty());
}

TEST_F(ImageZoomTest, ZoomedFrameFillsTheWidthCentredVertically)
{
    const QSizeF screen(375, 812);
    struct Case {
        QSizeF image;
        QRectF expected;
    };
    // Width scales to 375, height keeps the ratio, and the frame is centred. 100×100 gives 375×375
    // at y = (812 − 375) / 2 = 218.5; 200×100 gives height 187.5 at y = 312.25; 100×400 gives
    // height 1500 at y = (812 − 1500) / 2 = −344.
    const std::vector<Case> cases{
        {{100, 100}, {0, 218.5, 375, 375}},     // square: W by W
        {{200, 100}, {0, 312.25, 375, 187.5}},  // wide: shorter
        {{100, 400}, {0, -344, 375, 1500}},     // tall: runs past the screen, not clipped
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageAmplification::zoomedFrame(c.image, screen), c.expected) << c.image.width();
}

TEST_F(ImageZoomTest, OpensFromTheSourceAndATapShrinksItBackAndRemovesIt)
{
    source->setImage(solidImage(80, 80, Qt::red));
    // The tests pair this second argument of 0.5 with a half-dark corner, and 1 with a pure black
    // one.
    ImageAmplification::shared().showFullScreen(source, 0.5);
    ASSERT_EQ(overlays().size(), 1);
    ZoomTap* tap = overlays().front();
    QPointer<QWidget> backdrop = tap->backView();
    QPointer<ui::ImageView> zoomed = tap->imageView();
    ASSERT_TRUE(backdrop && zoomed);
    // The source's frame in window coordinates, where the shrink must end.
    const QRect from(40, 300, 100, 60);
    EXPECT_EQ(ImageAmplification::shared().savedSourceFrame(), from);
    EXPECT_EQ(zoomed->geometry(), from) << "it starts where the picture sits";
    EXPECT_EQ(backdrop->geometry(), QRect(0, 0, int(screenWidth()), int(screenHeight())));

    finishAnimation();
    const QSizeF screen(screenWidth(), screenHeight());
    EXPECT_EQ(zoomed->geometry(), ImageAmplification::zoomedFrame({80, 80}, screen).toRect());

    // The screen behind shows through a half-dark backdrop, beside the picture.
    const QColor corner = window->grab().toImage().pixelColor(5, 5);
    // About 128 of 255 in red, within 12.
    EXPECT_NEAR(corner.red(), 128, 12);

    // A tap on the picture itself closes the overlay, as one on the dark area does.
    const QPoint onPicture = zoomed->geometry().center();
    // The picture lets clicks through, so a click on it lands on the backdrop.
    ASSERT_EQ(window->childAt(onPicture), backdrop.data());
    QTest::mouseClick(backdrop, Qt::LeftButton, {}, onPicture);
    probes::flushEvents();
    // Just short of the animation's length, the backdrop still exists in mid-shrink.
    clock.advance(ImageAmplification::animationDuration - 0.05);
    ASSERT_TRUE(backdrop);
    // Past the end, the picture sits back on the source frame; the backdrop goes away only once
    // pending events are flushed.
    finishAnimation();
    ASSERT_TRUE(zoomed);
    EXPECT_EQ(zoomed->geometry(), from) << "it returns to the exact place it came from";
    probes::flushEvents();
    EXPECT_FALSE(backdrop);
    EXPECT_TRUE(overlays().isEmpty());
}

TEST_F(ImageZoomTest, OpaqueBackdropHidesTheScreen)
{
    source->setImage(solidImage(80, 80, Qt::red));
    ImageAmplification::shared().showFullScreen(source, 1);
    finishAnimation();
    EXPECT_EQ(window->grab().toImage().pixelColor(5, 5), QColor(Qt::black));
}

TEST_F(ImageZoomTest, TwoZoomsEachReturnToTheirOwnSource)
{
    auto* other = new ui::ImageView(host->view());
    other->setGeometry(200, 100, 50, 50);
    other->show();
    source->setImage(solidImage(80, 80, Qt::red));
    other->setImage(solidImage(80, 80, Qt::blue));

    ImageAmplification::shared().showFullScreen(source, 1);
    ImageAmplification::shared().showFullScreen(other, 1);
    finishAnimation();
    ASSERT_EQ(overlays().size(), 2);
    // Closing both overlays shows that each one shrinks to the frame of the view it opened from.
    for (ZoomTap* tap : overlays())
        ImageAmplification::shared().tapOnBackView(*tap);
    const QList<ZoomTap*> taps = overlays();
    QPointer<ui::ImageView> first = taps[0]->imageView();
    QPointer<ui::ImageView> second = taps[1]->imageView();
    finishAnimation();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->geometry(), QRect(40, 300, 100, 60));
    EXPECT_EQ(second->geometry(), QRect(200, 100, 50, 50));
}

// The loader against a real server, through the shared picture loader: a picture arrives in the
// view and is kept, so that the same address again sends nothing; other bytes leave the view as
// it was; a failed transfer also writes a line.
TEST(LoadImageFromURLTest, ShowsWhatArrives)
{
    support::TestServer server;
    server.reply(QStringLiteral("/photo.png"),
                 support::TestReply{200, pngBytes(solidImage(40, 20, Qt::green)), {{"Content-Type", "image/png"}}});
    server.reply(QStringLiteral("/page"), support::TestReply{200, "<html></html>", {{"Content-Type", "text/html"}}});
    server.hangUp(QStringLiteral("/broken"));
    QStringList lines;
    // Every log line lands in lines, so a failed transfer can be seen.
    platform::log::setSink([&](const QString& line) { lines << line; });
    // The shared loader fetches through a session of the test's own, so that the test can tell
    // when a reply has landed (and been decoded) even where it changes nothing.
    struct OwnSession {
        // Set on construction and reset to null on destruction, so the shared loader does not keep
        // this session beyond the test.
        OwnSession() { ui::ImageDownloader::shared().setSession(&session); }
        ~OwnSession() { ui::ImageDownloader::shared().setSession(nullptr); }
        net::HttpSession session;
    } own;
    // True once the session has no reply outstanding and background decoding has finished.
    const auto landed = [&own] { return probes::waitForReplies(own.session) && probes::waitForBackgroundWork(); };

    struct Case {
        const char* path;
        QSize expected;
        bool logged;
    };
    // An expected 10×10 means the grey placeholder stays: HTML is not a picture, and a hang-up
    // brings none.
    const std::vector<Case> cases{
        {"/photo.png", {40, 20}, false},
        {"/page", {10, 10}, false},     // the picture set before stays
        {"/broken", {10, 10}, true},
    };
    for (const Case& c : cases) {
        ui::ImageView view;
        view.setImage(solidImage(10, 10, Qt::gray));
        lines.clear();
        const QUrl url = server.url(QString::fromLatin1(c.path));
        loadImageFromURL(url.toString(), &view);
        ASSERT_TRUE(probes::waitUntil([&] { return !server.requestsTo(QString::fromLatin1(c.path)).isEmpty(); }, probes::kWaitCeilingMs))
            << c.path;
        const bool arrives = c.expected != QSize(10, 10);
        // Waits for a log line on failure and for the new size when a picture arrives. Otherwise
        // it waits for nothing, and landed() below covers the case where nothing changes.
        ASSERT_TRUE(probes::waitUntil([&] { return c.logged ? !lines.isEmpty() : !arrives || view.image().size() == c.expected; }, probes::kWaitCeilingMs))
            << c.path;
        ASSERT_TRUE(landed()) << c.path;
        EXPECT_EQ(server.requestsTo(QString::fromLatin1(c.path)).back().method, "GET");
        EXPECT_EQ(view.image().size(), c.expected) << c.path;
        EXPECT_EQ(lines.isEmpty(), !c.logged) << c.path;
    }

    // The picture that arrived is kept: another view of it asks the server for nothing.
    EXPECT_EQ(ui::ImageDownloader::shared().cachedImage(server.url(QStringLiteral("/photo.png"))).size(), QSize(40, 20));
    ui::ImageView again;
    loadImageFromURL(server.url(QStringLiteral("/photo.png")).toString(), &again);
    ASSERT_TRUE(probes::waitUntil([&] { return again.image().size() == QSize(40, 20); }, probes::kWaitCeilingMs));
    // Still one request, because the second view was filled from the cache.
    EXPECT_EQ(server.requestsTo(QStringLiteral("/photo.png")).size(), 1);

    // Only http and https go out; a view gone before its reply is left alone.
    const qsizetype before = server.requests().size();
    ui::ImageView view;
    loadImageFromURL(QStringLiteral("file:///etc/hostname"), &view);
    loadImageFromURL(QStringLiteral("not an address"), &view);
    auto* doomed = new ui::ImageView;
    server.reply(QStringLiteral("/other.png"),
                 support::TestReply{200, pngBytes(solidImage(8, 8, Qt::red)), {{"Content-Type", "image/png"}}});
    loadImageFromURL(server.url(QStringLiteral("/other.png")).toString(), doomed);
    // The view is deleted before its reply; the request still reaches the server, and the reply
    // must leave the other view untouched.
    delete doomed;
    ASSERT_TRUE(probes::waitUntil([&] { return server.requests().size() == before + 1; }, probes::kWaitCeilingMs));
    ASSERT_TRUE(landed());
    EXPECT_TRUE(view.image().isNull());
    // Clears the sink, so later log lines cannot reach the lambda that captures this test's local
    // list.
    platform::log::setSink({});
}

// The demonstration screen: a tap does nothing until its picture has loaded, then opens the zoom
// over an opaque backdrop.
TEST(ImagepicktestTest, TapZoomsOnceThePictureHasLoaded)
{
    support::TestServer server;
    // Delays the picture by 300, so the first tap comes before it has loaded.
    server.setDelay(QStringLiteral("/sample.png"), 300);
    server.reply(QStringLiteral("/sample.png"),
                 support::TestReply{200, pngBytes(solidImage(30, 30, Qt::red)), {{"Content-Type", "image/png"}}});
    ui::Window window;
    window.makeKeyAndVisible();
    auto* screen = new Imagepicktest(server.url(QStringLiteral("/sample.png")).toString());
    window.setRootViewController(screen);
    probes::flushEvents();
    ui::ImageView* picture = screen->imageView();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(Imagepicktest::imageSide, Imagepicktest::imageSide));
    const QSize area = screen->view()->size();
    // The picture is a square of imageSide, centred in the screen's view.
    EXPECT_EQ(picture->pos(), QPoint((area.width() - Imagepicktest::imageSide) / 2,
                                     (area.height() - Imagepicktest::imageSide) / 2));

    QTest::mouseClick(picture, Qt::LeftButton);
    probes::flushEvents();
    // No overlay yet, because the picture is still empty.
    EXPECT_TRUE(window.findChildren<ZoomTap*>().isEmpty());

    ASSERT_TRUE(probes::waitUntil([&] { return !picture->image().isNull(); }, probes::kWaitCeilingMs));
    QTest::mouseClick(picture, Qt::LeftButton);
    probes::flushEvents();
    ASSERT_EQ(window.findChildren<ZoomTap*>().size(), 1);
    // The overlay starts from the picture's own frame.
    EXPECT_EQ(window.findChildren<ZoomTap*>().front()->sourceFrame(), picture->geometry());
}
