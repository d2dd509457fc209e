/*
 * Drives a CodeScanner through a FakeFrameSource that the scanner owns, pushing painted frames or
 * scripted results and checking what reaches onResults. The fixture keeps a raw pointer to the
 * fake after handing ownership to the scanner. Tests can then push frames and query the fake's
 * running and torch state while the scanner uses it. Deliveries are recorded one per call. Each
 * test waits for them by spinning the event loop, because readings finish off the main thread and
 * are handed back later.
 */
#include "platform/scan/CodeGenerator.h"
#include "platform/scan/CodeScanner.h"
#include "platform/scan/FakeFrameSource.h"
#include "support/WaitProbes.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

namespace {

using scan::CodeGenerator;
using scan::CodeScanner;
using scan::FakeFrameSource;
using scan::ScanResult;

// Each text becomes a 240x240 QR code at y 60, the first at x 20 and the next at x 320, so two
// codes fit side by side inside the 640x360 frame without overlapping; an empty list gives a blank
// white frame.
QImage frameWith(const std::vector<QString>& texts)
{
    QImage frame(640, 360, QImage::Format_RGB32);
    frame.fill(Qt::white);
    QPainter painter(&frame);
    int x = 20;
    for (const QString& text : texts) {
        painter.drawImage(QPoint(x, 60), CodeGenerator::qr(text, {240, 240}));
        x += 300;
    }
    return frame;
}

class CodeScannerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto fake = std::make_unique<FakeFrameSource>();
        source = fake.get();
        scanner = std::make_unique<CodeScanner>();
        scanner->setFrameSource(std::move(fake));
        // onMainThread only ever goes from true to false, so one delivery made on another thread
        // fails every later check of the flag.
        scanner->onResults = [this](std::vector<ScanResult> results) {
            onMainThread = onMainThread && QThread::currentThread() == qApp->thread();
            deliveries.push_back(std::move(results));
        };
    }

    std::vector<QString> textsOf(std::size_t delivery) const
    {
        std::vector<QString> texts;
        for (const ScanResult& r : deliveries.at(delivery))
            texts.push_back(r.text);
        // Sorted so that the order in which a frame's codes are found does not matter to the
        // comparisons.
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    bool waitForDeliveries(std::size_t count)
    {
        // qWaitFor runs the event loop while it polls, which lets queued deliveries arrive; it
        // returns false when the ceiling passes first.
        return QTest::qWaitFor([&] { return deliveries.size() >= count; }, probes::kWaitCeilingMs);
    }

    FakeFrameSource* source = nullptr;
    std::unique_ptr<CodeScanner> scanner;
    std::vector<std::vector<ScanResult>> deliveries;
    bool onMainThread = true;
};

TEST_F(CodeScannerTest, FramesAreReadUntilTheFirstCodeThenScanningStops)
{
    ASSERT_TRUE(scanner->start());
    EXPECT_TRUE(source->isRunning());

    // push reports whether the source took the frame; it is false once the source has been
    // stopped, as the check after the first delivery shows.
    EXPECT_TRUE(source->push(frameWith({})));
    ASSERT_TRUE(probes::waitForBackgroundWork());   // read, and found nothing
    EXPECT_TRUE(deliveries.empty());
    EXPECT_TRUE(scanner->isScanning());

    EXPECT_TRUE(source->push(frameWith({QString::fromUtf8("第一个")})));
    ASSERT_TRUE(waitForDeliveries(1));
    EXPECT_EQ(textsOf(0), std::vector<QString>{QString::fromUtf8("第一个")});
    EXPECT_TRUE(onMainThread);
    EXPECT_FALSE(scanner->isScanning());
    EXPECT_FALSE(source->isRunning());

    // Stopped: the camera sends nothing more until the screen resumes scanning.
    EXPECT_FALSE(source->push(frameWith({"later"})));
    ASSERT_TRUE(scanner->start());
    EXPECT_TRUE(source->push(frameWith({"second run"})));
    ASSERT_TRUE(waitForDeliveries(2));
    EXPECT_EQ(textsOf(1), std::vector<QString>{"second run"});
}

TEST_F(CodeScannerTest, CodesOfOneFrameComeInOneDelivery)
{
    ASSERT_TRUE(scanner->start());
    source->push(frameWith({"A-left", "B-right"}));
    ASSERT_TRUE(waitForDeliveries(1));
    // A pause after the first delivery gives a second, separate delivery time to show up before
    // the count is checked.
    QTest::qWait(200);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(textsOf(0), (std::vector<QString>{"A-left", "B-right"}));
}

TEST_F(CodeScannerTest, KeepCodeImageFlagIsHonoured)
{
    for (const bool keep : {false, true}) {
        deliveries.clear();
        scanner->setKeepCodeImage(keep);
        // The scanner stops after each delivery, so every pass starts it again after clearing the
        // old records.
        ASSERT_TRUE(scanner->start());
        source->push(frameWith({"with picture?"}));
        ASSERT_TRUE(waitForDeliveries(1));
        ASSERT_EQ(deliveries[0].size(), 1u);
        EXPECT_EQ(deliveries[0][0].codeImage.isNull(), !keep);
    }
}

TEST_F(CodeScannerTest, ReadingOverlappedByStopIsNotDelivered)
{
    ASSERT_TRUE(scanner->start());
    source->push(frameWith({"too late"}));
    scanner->stop();
    ASSERT_TRUE(probes::waitForBackgroundWork());
    EXPECT_TRUE(deliveries.empty());

    // A new run whose picture arrives while the old reading is still out is not lost.
    ASSERT_TRUE(scanner->start());
    source->push(frameWith({"old"}));
    // Stop and start again while the "old" frame may still be read: only the new run's result may
    // arrive, so a stale reading must neither be delivered nor block the next one.
    scanner->stop();
    ASSERT_TRUE(scanner->start());
    source->push(frameWith({"new"}));
    ASSERT_TRUE(waitForDeliveries(1));
    EXPECT_EQ(textsOf(0), std::vector<QString>{"new"});
}

TEST_F(CodeScannerTest, ScannerDeletedWhileReadingIsHarmless)
{
    ASSERT_TRUE(scanner->start());
    source->push(frameWith({"orphan"}));
    scanner.reset();
    ASSERT_TRUE(probes::waitForBackgroundWork());
    EXPECT_TRUE(deliveries.empty());
}

TEST_F(CodeScannerTest, ScriptedResultsAreDeliveredOnlyWhileScanning)
{
    // Nothing is scanning yet, so scripted results are refused.
    EXPECT_FALSE(source->pushResults({ScanResult{"ignored", "QRCode", {}, {}}}));

    ASSERT_TRUE(scanner->start());
    EXPECT_TRUE(source->pushResults({ScanResult{"one", "QRCode", {}, {}}, ScanResult{"two", "Code128", {}, {}}}));
    // No wait is needed here: pushResults delivers both results as one delivery before it returns,
    // and scanning stops with it.
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(textsOf(0), (std::vector<QString>{"one", "two"}));
    EXPECT_FALSE(scanner->isScanning());
}

TEST_F(CodeScannerTest, NoCameraMeansNoScanning)
{
    source->setAvailable(false);
    EXPECT_FALSE(scanner->hasCamera());
    EXPECT_FALSE(scanner->start());
    EXPECT_FALSE(scanner->isScanning());
    EXPECT_FALSE(source->isRunning());
}

TEST(CodeScannerFactoryTest, NewScannersUseTheInstalledSourceAndItsTorch)
{
    FakeFrameSource* made = nullptr;
    CodeScanner::setFrameSourceFactory([&made] {
        auto fake = std::make_unique<FakeFrameSource>();
        made = fake.get();
        return fake;
    });
    CodeScanner scanner;
    // The factory is cleared straight after this scanner is built, so scanners in other tests get
    // their default source; this scanner keeps the fake it was given.
    CodeScanner::setFrameSourceFactory({});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(scanner.frameSource(), made);

    EXPECT_TRUE(scanner.isTorchAvailable());
    scanner.setTorchOn(true);
    EXPECT_TRUE(made->isTorchOn());
    scanner.setTorchOn(false);
    EXPECT_FALSE(made->isTorchOn());

    // With the torch reported unavailable, asking for it to go on leaves it off.
    made->setTorchAvailable(false);
    scanner.setTorchOn(true);
    EXPECT_FALSE(made->isTorchOn());
}

} // namespace
