#include "app/widgets/DemoScanCodes.h"
#include "app/widgets/ScanBarViewController.h"
#include "platform/foundation/Settings.h"
#include "platform/scan/CodeScanner.h"
#include "platform/scan/FakeFrameSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "support/InputProbes.h"
#include "support/ScreenProbes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A later scan screen: records the texts it was handed.
class TextScan : public app::ScanBarViewController {
public:
    std::vector<QString> texts;

protected:
    void handleScannedText(const QString& text) override { texts.push_back(text); }
};

class ScanBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scan::CodeScanner::setFrameSourceFactory([this] {
            auto fake = std::make_unique<scan::FakeFrameSource>();
            fake->setAvailable(camera);
            source = fake.get();
            return fake;
        });
        window = std::make_unique<ui::Window>();
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        window.reset();
        probes::flushEvents();
        scan::CodeScanner::setFrameSourceFactory({});
        platform::Settings::shared().set(QStringLiteral("scan.demoCodes"), QString());
    }
    TextScan* show()
    {
        auto* screen = new TextScan;
        app::ScanViewStyle style;
        style.centerUpOffset = 30;
        screen->setStyle(style);
        window->setRootViewController(new ui::NavigationController(screen));
        probes::flushEvents();
        return screen;
    }
    static scan::ScanResult result(const QString& text)
    {
        scan::ScanResult r;
        r.text = text;
        r.format = QStringLiteral("QRCode");
        return r;
    }
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    bool camera = true;
    std::unique_ptr<ui::Window> window;
    scan::FakeFrameSource* source = nullptr;
};

TEST_F(ScanBarTest, BuildsItsBarOnceWithTheAlbumHiddenAndTheAreaRaised)
{
    TextScan* screen = show();
    EXPECT_TRUE(screen->isNeedCodeImage());
    EXPECT_DOUBLE_EQ(screen->style()->centerUpOffset, 40);
    QWidget* bar = screen->bottomItemsView();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(screen->btnFlash()->isVisible());
    EXPECT_FALSE(screen->btnPhoto()->isVisible());
    EXPECT_EQ(screen->btnPhoto()->size(), QSize(65, 87));
    EXPECT_EQ(screen->demoCodesView(), nullptr);   // a camera: no sample codes
    screen->runAppearAgain();
    EXPECT_EQ(screen->bottomItemsView(), bar);
    EXPECT_DOUBLE_EQ(screen->style()->centerUpOffset, 40);
}

TEST_F(ScanBarTest, ADeliveryActsOnItsFirstResultWithTextOnly)
{
    TextScan* screen = show();
    ASSERT_TRUE(source->pushResults({result(QString()), result(QStringLiteral("A")), result(QStringLiteral("B"))}));
    probes::flushEvents();
    EXPECT_EQ(screen->texts, std::vector<QString>{QStringLiteral("A")});

    // While its lookup runs, the screen takes no further delivery.
    screen->setLookupInFlight(true);
    screen->runAppearAgain();
    ASSERT_TRUE(source->pushResults({result(QStringLiteral("C"))}));
    probes::flushEvents();
    EXPECT_EQ(screen->texts.size(), 1u);
    screen->setLookupInFlight(false);
    screen->runAppearAgain();
    ASSERT_TRUE(source->pushResults({result(QStringLiteral("D"))}));
    probes::flushEvents();
    EXPECT_EQ(screen->texts.back(), QStringLiteral("D"));
}

TEST_F(ScanBarTest, WithoutACameraTheDemoOffersItsSampleCodesThroughTheRealReader)
{
    QTemporaryDir samples;
    writeFile(samples.filePath("home/scancodes.json"),
              R"([{"title": "问卷", "text": "Q-CODE-1"}, {"title": "条码", "text": "B12345", "type": "code128"}])");
    writeFile(samples.filePath("other/scancodes.json"), "{broken");
    writeFile(samples.filePath("power/scancodes.json"), R"([{"title": "no text"}, 5, {"text": "LOCK-7"}])");
    const auto codes = app::readDemoScanCodes(samples.path());
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_EQ(codes[0].title, QStringLiteral("问卷"));
    EXPECT_TRUE(codes[1].barcode);
    EXPECT_EQ(codes[2].text, QStringLiteral("LOCK-7"));
    EXPECT_TRUE(app::readDemoScanCodes(samples.filePath("missing")).empty());

    camera = false;
    platform::Settings::shared().set(QStringLiteral("scan.demoCodes"), samples.path());
    TextScan* screen = show();
    ASSERT_TRUE(probes::waitUntil([&] { return screen->demoCodesView() != nullptr; }, 5000));
    QWidget* panel = screen->demoCodesView();
    const auto buttons = panel->findChildren<ui::Button*>();
    ASSERT_EQ(buttons.size(), 3);
    for (int i = 0; i < 3; ++i) {
        probe::tap(buttons[i]);
        ASSERT_TRUE(probes::waitUntil([&] { return screen->texts.size() == std::size_t(i + 1); }, 5000));
    }
    EXPECT_EQ(screen->texts, (std::vector<QString>{QStringLiteral("Q-CODE-1"), QStringLiteral("B12345"),
                                                   QStringLiteral("LOCK-7")}));
    screen->runAppearAgain();
    EXPECT_EQ(screen->demoCodesView(), panel);
}

// The demo offers more codes than fit between the bars: the panel stops above the scan bar and
// scrolls, so that no code hides under the bar or its flash button.
TEST_F(ScanBarTest, SampleCodesStayAboveTheScanBarAndScrollToTheLast)
{
    QTemporaryDir samples;
    QByteArray list = "[";
    for (int i = 1; i <= 17; ++i)
        list += QStringLiteral(R"(%1{"title": "码%2", "text": "CODE-%2"})").arg(i > 1 ? "," : "").arg(i).toUtf8();
    writeFile(samples.filePath("home/scancodes.json"), list + "]");
    camera = false;
    platform::Settings::shared().set(QStringLiteral("scan.demoCodes"), samples.path());
    TextScan* screen = show();
    ASSERT_TRUE(probes::waitUntil([&] { return screen->demoCodesView() != nullptr; }, 5000));
    QWidget* bar = screen->bottomItemsView();
    ASSERT_NE(bar, nullptr);
    EXPECT_LE(screen->demoCodesView()->geometry().bottom(), bar->geometry().top());
    auto* panel = qobject_cast<ui::ScrollView*>(screen->demoCodesView());
    ASSERT_NE(panel, nullptr);

    const auto buttons = panel->findChildren<ui::Button*>();
    ASSERT_EQ(buttons.size(), 17);
    ui::Button* last = buttons.back();
    panel->setContentOffset(panel->maximumContentOffset());
    probes::flushEvents();
    const QRect lastOnPanel(last->mapTo(panel, QPoint(0, 0)), last->size());
    EXPECT_TRUE(panel->rect().contains(lastOnPanel)) << lastOnPanel.y() << " in " << panel->height();
    probe::tap(last);
    ASSERT_TRUE(probes::waitUntil([&] { return !screen->texts.empty(); }, 5000));
    EXPECT_EQ(screen->texts, std::vector<QString>{QStringLiteral("CODE-17")});
}

} // namespace
