#include "platform/media/CameraModule.h"
#include "platform/scan/CameraFrameSource.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The scan screens hand the source a widget to fill with the live picture. Without a camera
// device nothing may be put there: a video widget with no picture covers the screen, and on X it
// paints the whole window black, the navigation bar and the demo's sample codes with it.
TEST(CameraFrameSource, WithoutADeviceThePreviewHostStaysEmpty)
{
    media::CameraApi* camera = media::CameraModule::api();
    ASSERT_NE(camera, nullptr);
    if (!camera->cameras().isEmpty())
        GTEST_SKIP() << "this machine has a camera";
    QWidget host;
    host.resize(375, 812);
    host.show();
    scan::CameraFrameSource source;
    source.setPreview(&host);
    EXPECT_FALSE(source.isAvailable());
    EXPECT_TRUE(source.unavailableMessage().isEmpty());
    source.start();
    source.setPreview(&host);
    EXPECT_TRUE(host.findChildren<QWidget*>().isEmpty());
}

} // namespace
