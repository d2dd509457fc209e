#pragma once

#include "app/account/AccountScreens.h"
#include "app/account/ExternalUrl.h"
#include "app/account/LoginViewController.h"
#include "app/core/Server.h"
#include "app/core/User.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Window.h"
#include "support/InputProbes.h"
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

// A shown key window, a fresh session, the app pointed at a stand-in server that refuses the
// version query (so no update alert gets in the way), and external addresses recorded.
class AccountTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::UserDefaults::setStandardFilePath(m_dir.path() + QStringLiteral("/defaults.json"));
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        app::User::resetShared();
        app::registerAccountScreens();
        ASSERT_TRUE(server.isListening());
        app::setBaseURL(server.baseUrl().toString() + QStringLiteral("/NotesAPI"));
        server.replyJson(QStringLiteral("/NotesAPI/main/QueryVersion"), {{"code", 0}, {"msg", "none"}});
        app::setExternalUrlOpener([this](const QUrl& url) { opened.append(url); });
        ui::Toast::clearRecord();
        window = std::make_unique<ui::Window>();
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        window.reset();
        probes::flushEvents();
        app::setExternalUrlOpener({});
        app::User::resetShared();
    }

    app::LoginViewController* showLogin(bool wait = false)
    {
        auto* login = new app::LoginViewController;
        if (wait)
            login->setBdphoneback(true);
        window->setRootViewController(login);
        probes::flushEvents();
        return login;
    }
    // Shows a screen as the window's root.
    template <class T>
    T* show(T* screen)
    {
        window->setRootViewController(screen);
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
    static void enter(ui::TextField* field, const QString& text)
    {
        field->setText(QString());
        probe::type(field, text);
    }

    QTemporaryDir m_dir;
    support::TestServer server;
    std::unique_ptr<ui::Window> window;
    QList<QUrl> opened;
};
