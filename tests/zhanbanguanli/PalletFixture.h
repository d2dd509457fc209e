#pragma once

#include "app/account/AccountScreens.h"
#include "app/core/Server.h"
#include "app/core/User.h"
#include "app/widgets/WidgetScreens.h"
#include "app/zhanbanguanli/ZhanbanScreens.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/ImagePicker.h"
#include "platform/ui/NavigationController.h"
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

// A fresh session pointed at a stand-in server, and a shown key window for the screens.
class PalletTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::UserDefaults::setStandardFilePath(dir.path() + QStringLiteral("/defaults.json"));
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        app::User::resetShared();
        app::registerAccountScreens();
        app::registerWidgetScreens();
        app::registerZhanbanScreens();
        ASSERT_TRUE(server.isListening());
        app::setBaseURL(server.baseUrl().toString() + QStringLiteral("/NotesAPI"));
        ui::Toast::clearRecord();
        window = std::make_unique<ui::Window>();
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        window.reset();
        probes::flushEvents();
        media::ImagePicker::setFake({});
        app::User::resetShared();
    }

    // The screen on a navigation stack whose root is a plain screen, as the workbench pushes it.
    template <class T>
    T* push(T* screen)
    {
        auto* navigation = new ui::NavigationController(new ui::ViewController);
        window->setRootViewController(navigation);
        navigation->push(screen, false);
        probes::flushEvents();
        return screen;
    }
    static QString path(const char* tail) { return QStringLiteral("/NotesAPI") + QLatin1String(tail); }
    int countTo(const char* tail) const { return int(server.requestsTo(path(tail)).size()); }
    bool waitForRequest(const char* tail, int count = 1)
    {
        return probes::waitUntil([&] { return countTo(tail) >= count; }, 5000);
    }
    static bool waitForToast(const QString& text)
    {
        return probes::waitUntil([&] { return ui::Toast::lastMessage() == text; }, 5000);
    }
    static bool waitForAlert(const QString& title)
    {
        return probes::waitUntil([&] { return probes::alertTitle() == title; }, 5000);
    }

    QTemporaryDir dir;
    support::TestServer server;
    std::unique_ptr<ui::Window> window;
};
