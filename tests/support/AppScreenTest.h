#pragma once

// The ground the app's screen tests stand on: a shown key window, a fresh session whose
// defaults live in a scratch folder and whose secrets stay in memory, the app pointed at a
// stand-in server on loopback, and the toast record cleared. A subsystem's fixture derives from
// it, calls AppScreenTest::SetUp() first and adds its own screens and session values.

#include "app/core/Server.h"
#include "app/core/User.h"
#include "httpserver/TestServer.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toast.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/ScreenProbes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class AppScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::UserDefaults::setStandardFilePath(m_dir.path() + QStringLiteral("/defaults.json"));
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        app::User::resetShared();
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
        app::User::resetShared();
    }

    static QString path(const char* tail) { return QStringLiteral("/NotesAPI") + QLatin1String(tail); }
    int countTo(const char* tail) const { return int(server.requestsTo(path(tail)).size()); }
    bool waitForRequest(const char* tail, int count = 1)
    {
        return probes::waitUntil([&] { return countTo(tail) >= count; }, probes::kWaitCeilingMs);
    }
    static bool waitForToast(const QString& text)
    {
        return probes::waitUntil([&] { return ui::Toast::lastMessage() == text; }, probes::kWaitCeilingMs);
    }
    static bool waitForAlert(const QString& title)
    {
        return probes::waitUntil([&] { return probes::alertTitle() == title; }, probes::kWaitCeilingMs);
    }

    // The screen as the root of a navigation stack that is the window's root.
    template <class T>
    T* showInStack(T* screen)
    {
        navigation = new ui::NavigationController(screen);
        window->setRootViewController(navigation);
        probes::flushEvents();
        return screen;
    }
    // The screen pushed onto a stack whose root is a plain screen titled "根", as a menu pushes
    // it; its view has loaded on return.
    template <class T>
    T* push(T* screen)
    {
        auto* root = new ui::ViewController;
        root->setTitle(QStringLiteral("根"));
        navigation = new ui::NavigationController(root);
        window->setRootViewController(navigation);
        probes::flushEvents();
        navigation->push(screen, false);
        probes::flushEvents();
        return screen;
    }

    QTemporaryDir m_dir;
    support::TestServer server;
    std::unique_ptr<ui::Window> window;
    ui::NavigationController* navigation = nullptr;
};
