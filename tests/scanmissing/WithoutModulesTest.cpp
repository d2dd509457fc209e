// These run in a program of their own: a module, once loaded, stays for the life of the process,
// so a missing one can only be shown before anything loads it. The last test loads the code
// module; the others must come before it.

#include "app/widgets/MyCodeViewController.h"
#include "app/widgets/ScanViewController.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Plugin.h"
#include "platform/media/CameraCaptureView.h"
#include "platform/media/CameraModule.h"
#include "platform/media/ImagePicker.h"
#include "platform/scan/CameraFrameSource.h"
#include "platform/scan/CodeGenerator.h"
#include "platform/scan/CodeReader.h"
#include "platform/scan/CodeScanner.h"
#include "platform/scan/CodesModule.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Window.h"
#include "support/ScreenProbes.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kCameraMissing = QStringLiteral("相机组件不可用，请重新安装应用");
const QString kCodesMissing = QStringLiteral("扫码组件不可用，请重新安装应用");

class WithoutModules : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(empty.isValid());
        platform::log::setSink([this](const QString& line) { logged << line; });
        platform::Plugin::setFolders({empty.path()});
        ui::Toast::clearRecord();
    }
    void TearDown() override
    {
        platform::log::setSink({});
        platform::Plugin::setFolders({testsupport::besideTests(OA_PLUGIN_DIR)});
    }
    bool loggedAbout(const QString& file) const
    {
        return !logged.filter(file).isEmpty();
    }

    QTemporaryDir empty;
    QStringList logged;
};

TEST_F(WithoutModules, CodesAreNeitherReadNorDrawnAndTheLogSaysWhy)
{
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    EXPECT_FALSE(scan::CodesModule::isAvailable());
    EXPECT_TRUE(scan::CodeReader::read(picture, scan::CodeImage::Keep).empty());
    EXPECT_TRUE(scan::CodeGenerator::qr(QStringLiteral("text"), {200, 200}, picture).isNull());
    EXPECT_TRUE(scan::CodeGenerator::code128(QStringLiteral("123"), {200, 80}).isNull());
    EXPECT_EQ(scan::CodesModule::unavailableMessage, kCodesMissing);
    EXPECT_TRUE(loggedAbout(QStringLiteral("oa-codes.so"))) << logged.join('\n').toStdString();
}

TEST_F(WithoutModules, CameraSourcePickerAndCaptureViewSayTheCameraIsMissing)
{
    // The scanner's source: no camera, and why.
    scan::CameraFrameSource source;
    QWidget preview;
    source.setPreview(&preview);
    EXPECT_FALSE(source.isAvailable());
    EXPECT_EQ(source.unavailableMessage(), kCameraMissing);
    source.start();
    EXPECT_FALSE(source.isTorchAvailable());
    scan::CodeScanner scanner;
    EXPECT_FALSE(scanner.start());
    EXPECT_TRUE(loggedAbout(QStringLiteral("oa-camera.so"))) << logged.join('\n').toStdString();

    // The photo picker offers the camera, then says why it cannot open it and cancels.
    EXPECT_TRUE(media::ImagePicker::isSourceAvailable(media::ImageSource::Camera));
    QWidget host;
    host.resize(375, 812);
    host.show();
    media::ImagePicker picker(media::ImageSource::Camera);
    int picked = 0, cancelled = 0;
    picker.onPicked = [&](QImage) { ++picked; };
    picker.onCancelled = [&] { ++cancelled; };
    picker.present(&host);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picked + cancelled > 0; }, probes::kWaitCeilingMs));
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(ui::Toast::messages(), QStringList{kCameraMissing});
    EXPECT_EQ(host.findChild<media::CameraCaptureView*>(), nullptr);

    // A capture view made all the same says so in place of the picture and only cancels.
    media::CameraCaptureView view;
    int viewCancelled = 0;
    view.onCancelled = [&] { ++viewCancelled; };
    view.onCaptured = [](QImage) { ADD_FAILURE() << "no camera, no picture"; };
    bool said = false;
    for (QLabel* label : view.findChildren<QLabel*>())
        said = said || label->text() == kCameraMissing;
    EXPECT_TRUE(said);
    for (QPushButton* button : view.findChildren<QPushButton*>()) {
        if (button->text().isEmpty()) {
            EXPECT_FALSE(button->isEnabled()); // the shutter
            button->click();
        } else {
            button->click(); // cancel
        }
    }
    EXPECT_EQ(viewCancelled, 1);
}

// Last: this one loads the code module.
TEST_F(WithoutModules, ScanAndMyCodeScreensSayWhichComponentIsMissing)
{
    auto window = std::make_unique<ui::Window>();
    window->makeKeyAndVisible();
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);

    // Without the code reader the scan screen does not scan, and says why, also for a picture.
    auto* scanScreen = new app::ScanViewController;
    window->setRootViewController(scanScreen);
    ASSERT_TRUE(probes::waitUntil([] { return !probes::alertMessage().isEmpty(); }, probes::kWaitCeilingMs));
    EXPECT_EQ(probes::alertMessage(), kCodesMissing);
    EXPECT_EQ(scanScreen->scanObj(), nullptr);
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    probes::flushEvents();
    scanScreen->readPicture(picture);
    ASSERT_TRUE(probes::waitUntil([] { return !probes::alertMessage().isEmpty(); }, probes::kWaitCeilingMs));
    EXPECT_EQ(probes::alertMessage(), kCodesMissing);
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    probes::flushEvents();

    // My code shows no codes, and why.
    auto* myCode = new app::MyCodeViewController;
    window->setRootViewController(myCode);
    probes::flushEvents();
    EXPECT_EQ(probes::lastToast(), kCodesMissing);
    EXPECT_TRUE(myCode->qrImgView()->image().isNull());

    // With the code reader but without the camera, the scan screen names the camera.
    QTemporaryDir codesOnly;
    const QString codes = QDir(testsupport::besideTests(OA_PLUGIN_DIR)).filePath(QStringLiteral("oa-codes.so"));
    ASSERT_TRUE(QFile::link(codes, codesOnly.filePath(QStringLiteral("oa-codes.so"))));
    platform::Plugin::setFolders({codesOnly.path()});
    auto* cameraless = new app::ScanViewController;
    window->setRootViewController(cameraless);
    ASSERT_TRUE(probes::waitUntil([] { return !probes::alertMessage().isEmpty(); }, probes::kWaitCeilingMs));
    EXPECT_EQ(probes::alertMessage(), kCameraMissing);
    EXPECT_TRUE(loggedAbout(QStringLiteral("oa-camera.so")));

    window.reset();
    probes::flushEvents();
}

} // namespace
