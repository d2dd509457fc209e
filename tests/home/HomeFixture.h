#pragma once

#include "app/account/AccountScreens.h"
#include "app/core/GlobalConstants.h"
#include "app/core/Server.h"
#include "app/home/HomeScreens.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Storyboard.h"
#include "support/AppScreenTest.h"

// A fresh session on the production server, the app pointed at a stand-in server that refuses
// the version query and answers the home lists with nothing by default.
class HomeTest : public AppScreenTest {
protected:
    void SetUp() override
    {
        AppScreenTest::SetUp();
        // Choosing the server resets the address; point it at the stand-in server again.
        app::useProductionServer();
        app::setBaseURL(server.baseUrl().toString() + QStringLiteral("/NotesAPI"));
        app::registerAccountScreens();
        app::registerHomeScreens();
        server.replyJson(path("/main/QueryVersion"), {{"code", 0}, {"msg", "none"}});
    }
};
