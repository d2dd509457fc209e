#pragma once

#include "app/account/AccountScreens.h"
#include "app/core/GlobalConstants.h"
#include "app/core/Server.h"
#include "app/core/User.h"
#include "app/home/HomeScreens.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Window.h"
#include "support/ScreenProbes.h"
#include "support/TestServer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A shown key window, a fresh session on the production server, the app pointed at a stand-in
// server that refuses the version query and answers the home lists with nothing by default.
class HomeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::UserDefaults::setStandardFilePath(m_dir.path() + QStringLiteral("/defaults.json"));
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        app::User::resetShared();
        app::useProductionServer();
        app::registerAccountScreens();
        app::registerHomeScreens();
        ASSERT_TRUE(server.isListening());
        app::setBaseURL(server.baseUrl().toString() + QStringLiteral("/NotesAPI"));
        server.replyJson(path("/main/QueryVersion"), {{"code", 0}, {"msg", "none"}});
        ui::Toast::clearRecord();
        window = std::make_unique<ui::Window>();
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        window.reset();
        probes::flushEvents();
        app::User::resetShared();
    }

    // Shows a screen inside a navigation stack as the window's root.
    template <class T>
    T* showInStack(T* screen)
    {
        window->setRootViewController(new ui::NavigationController(screen));
        probes::flushEvents();
        return screen;
    }
    static QString path(const char* tail) { return QStringLiteral("/NotesAPI") + QLatin1String(tail); }
    int countTo(const char* tail) const { return int(server.requestsTo(path(tail)).size()); }
    bool waitForRequest(const char* tail, int count = 1)
    {
        return probes::waitUntil([&] { return countTo(tail) >= count; }, 5000);
    }

    QTemporaryDir m_dir;
    support::TestServer server;
    std::unique_ptr<ui::Window> window;
};
