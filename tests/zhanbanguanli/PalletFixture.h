#pragma once

#include "app/account/AccountScreens.h"
#include "app/widgets/WidgetScreens.h"
#include "app/zhanbanguanli/ZhanbanScreens.h"
#include "platform/media/ImagePicker.h"
#include "support/AppScreenTest.h"

// A fresh session pointed at a stand-in server, and a shown key window for the screens.
class PalletTest : public AppScreenTest {
protected:
    void SetUp() override
    {
        AppScreenTest::SetUp();
        app::registerAccountScreens();
        app::registerWidgetScreens();
        app::registerZhanbanScreens();
    }
    void TearDown() override
    {
        AppScreenTest::TearDown();
        media::ImagePicker::setFake({});
    }
};
