#include "app/widgets/DemoScanCodes.h"
#include "app/widgets/ScanBarViewController.h"
#include "platform/foundation/Settings.h"
#include "platform/scan/CodeScanner.h"
#include "platform/scan/FakeFrameSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "support/InputProbes.h"
#include "support/ScreenProbes.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QThreadPool>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A later scan screen: records the texts it was handed.
class TextScan : public app::ScanBarViewController {
public:
    std::vector<QString> texts;
    int* heard = nullptr;   // counts what reached the screen, even once it is gone

protected:
    void handleScannedText(const QString& text) override
    {
        texts.push_back(text);
        if (heard)
            ++*heard;
    }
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
    ASSERT_FALSE(screen->texts.empty());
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
    ASSERT_TRUE(probes::waitUntil([&] { return screen->demoCodesView() != nullptr; }, probes::kWaitCeilingMs));
    QWidget* panel = screen->demoCodesView();
    const auto buttons = panel->findChildren<ui::Button*>();
    ASSERT_EQ(buttons.size(), 3);
    for (int i = 0; i < 3; ++i) {
        probe::tap(buttons[i]);
        ASSERT_TRUE(probes::waitUntil([&] { return screen->texts.size() == std::size_t(i + 1); }, probes::kWaitCeilingMs));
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
    ASSERT_TRUE(probes::waitUntil([&] { return screen->demoCodesView() != nullptr; }, probes::kWaitCeilingMs));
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
    ASSERT_TRUE(probes::waitUntil([&] { return !screen->texts.empty(); }, probes::kWaitCeilingMs));
    EXPECT_EQ(screen->texts, std::vector<QString>{QStringLiteral("CODE-17")});
}

// The panel of sample codes, and the bar, stay over the scan area however often the screen
// appears: again after a refused code (the alert's button resumes scanning), after another screen
// covered it, and after a picture was read. What a user sees there is the panel, not the dim.
TEST_F(ScanBarTest, SampleCodesStayOverTheScanAreaHoweverOftenTheScreenAppears)
{
    QTemporaryDir samples;
    writeFile(samples.filePath("home/scancodes.json"), R"([{"title": "码", "text": "CODE-1"}])");
    camera = false;
    platform::Settings::shared().set(QStringLiteral("scan.demoCodes"), samples.path());
    TextScan* screen = show();
    ASSERT_TRUE(probes::waitUntil([&] { return screen->demoCodesView() != nullptr; }, probes::kWaitCeilingMs));
    QWidget* panel = screen->demoCodesView();
    QWidget* bar = screen->bottomItemsView();
    ASSERT_NE(bar, nullptr);
    auto* navigation = screen->navigationController();
    auto onTop = [&](QWidget* widget, const char* when, bool opaque = true) {
        SCOPED_TRACE(when);
        const QWidgetList children = [&] {
            QWidgetList list;
            for (QObject* child : screen->view()->children()) {
                if (auto* w = qobject_cast<QWidget*>(child); w && w->isVisible())
                    list << w;
            }
            return list;
        }();
        // A sibling stacked later is drawn over an earlier one; the area covers the whole view.
        const qsizetype at = children.indexOf(widget);
        ASSERT_GE(at, 0);
        for (qsizetype later = at + 1; later < children.size(); ++later)
            EXPECT_FALSE(children[later]->geometry().contains(widget->geometry())) << children[later]->metaObject()->className();
        if (!opaque)
            return;
        // and it is what the screen shows where it stands
        const QImage shown = screen->view()->grab().toImage();
        const QPoint inside = widget->geometry().topLeft() + QPoint(4, 4);
        EXPECT_EQ(shown.pixelColor(inside), widget->grab().toImage().pixelColor(4, 4));
    };
    onTop(panel, "first appearance");
    onTop(bar, "first appearance", false);

    screen->runAppearAgain();   // a refused code, its alert answered
    onTop(panel, "after a refused code");
    onTop(bar, "after a refused code", false);

    navigation->push(new ui::ViewController, false);
    probes::flushEvents();
    navigation->pop(false);
    probes::flushEvents();
    screen->runAppearAgain();
    onTop(panel, "after another screen came and went");

    ASSERT_FALSE(panel->findChildren<ui::Button*>().isEmpty());
    probe::tap(panel->findChildren<ui::Button*>().front());
    ASSERT_TRUE(probes::waitUntil([&] { return !screen->texts.empty(); }, probes::kWaitCeilingMs));
    screen->runAppearAgain();
    onTop(panel, "after a picture was read");
    EXPECT_EQ(screen->demoCodesView(), panel);
}

// A code's title shows whole under it, or, when too long for two lines, loses the middle of the
// code and never the state in brackets that tells it from its neighbours.
TEST_F(ScanBarTest, SampleCodeTitlesKeepTheirStateWhateverTheirLength)
{
    const QString longCode = QStringLiteral("取样单 QY") + QStringLiteral("2026120100").repeated(6) + QStringLiteral("77");
    const struct {
        QString title;
        QString hint;   // kept at the end of a shortened title; none: the title shows whole
    } cases[] = {
        {QStringLiteral("挂锁：DEMO-LOCK-02（电量低）"), {}},
        {QStringLiteral("挂锁：DEMO-LOCK-03（已废弃）"), {}},
        {QStringLiteral("设备：1号进线柜"), {}},
        {QStringLiteral("取样单 QY20261201001（待取样）"), QStringLiteral("（待取样）")},
        {longCode + QStringLiteral("（待取样）"), QStringLiteral("（待取样）")},
        {longCode, QStringLiteral("77")},
    };
    QTemporaryDir samples;
    QJsonArray list;
    for (const auto& c : cases)
        list.append(QJsonObject{{"title", c.title}, {"text", "CODE"}});
    writeFile(samples.filePath("home/scancodes.json"), QJsonDocument(list).toJson());
    camera = false;
    platform::Settings::shared().set(QStringLiteral("scan.demoCodes"), samples.path());
    TextScan* screen = show();
    ASSERT_TRUE(probes::waitUntil([&] { return screen->demoCodesView() != nullptr; }, probes::kWaitCeilingMs));
    QList<ui::Label*> titles;
    for (ui::Label* label : screen->demoCodesView()->findChildren<ui::Label*>()) {
        if (label->numberOfLines() != 1)
            titles << label;   // the header is a single line
    }
    ASSERT_EQ(titles.size(), qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const ui::Label* label = titles[qsizetype(i)];
        const QString shown = label->text();
        SCOPED_TRACE(shown.toStdString());
        // All of the label's text fits the label: nothing of it is cut when drawn.
        ui::Label whole(shown);
        whole.setFont(label->font());
        whole.setNumberOfLines(0);
        EXPECT_LE(whole.heightForWidth(label->width()), label->height());
        EXPECT_LE(whole.heightForWidth(label->width()), label->sizeThatFits(QSize(label->width(), 0)).height());
        if (cases[i].hint.isEmpty()) {
            EXPECT_EQ(shown, cases[i].title);
        } else if (shown != cases[i].title) {
            EXPECT_TRUE(shown.endsWith(cases[i].hint));
            EXPECT_TRUE(shown.startsWith(QStringLiteral("取样单 QY20")));
            EXPECT_TRUE(shown.contains(QChar(0x2026)));
        }
    }
}

// A picture read for a screen that has meanwhile been replaced, or covered by another, opens
// nothing: its answer is dropped, and the screen reads the next picture once shown again.
TEST_F(ScanBarTest, APictureReadForAScreenNoLongerShownOpensNothing)
{
    const QImage picture = app::demoCodePicture({QStringLiteral("码"), QStringLiteral("CODE-1")});
    int heard = 0;

    TextScan* covered = show();
    covered->heard = &heard;
    auto* navigation = covered->navigationController();
    covered->readPicture(picture);
    QThreadPool::globalInstance()->waitForDone();   // read: the answer waits on the main queue
    navigation->push(new ui::ViewController, false);
    probes::flushEvents();
    EXPECT_EQ(heard, 0);
    navigation->pop(false);
    probes::flushEvents();
    covered->readPicture(picture);
    ASSERT_TRUE(probes::waitUntil([&] { return heard == 1; }, probes::kWaitCeilingMs));

    TextScan* replaced = show();
    replaced->heard = &heard;
    replaced->readPicture(picture);
    QThreadPool::globalInstance()->waitForDone();
    replaced->navigationController()->setViewControllers({new ui::ViewController});
    probes::flushEvents();
    QTest::qWait(50);
    EXPECT_EQ(heard, 1);
}

} // namespace
