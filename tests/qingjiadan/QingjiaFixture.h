#pragma once

#include "app/core/Server.h"
#include "app/core/User.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Toast.h"
#include "platform/ui/ViewController.h"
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

// A fresh signed-in session, the app pointed at a stand-in server and a shown key window.
class QingjiaTest : public ::testing::Test {
protected:
    using Json = nlohmann::json;

    void SetUp() override
    {
        platform::UserDefaults::setStandardFilePath(m_dir.path() + QStringLiteral("/defaults.json"));
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        app::User::resetShared();
        auto& user = app::User::shared();
        user.setUsername(QStringLiteral("张三"));
        user.setJobnumber(QStringLiteral("E001"));
        user.setOu1(QStringLiteral("总公司"));
        user.setOu2(QStringLiteral("资讯处"));
        user.setDept(QStringLiteral("CC10"));
        user.setIslogin(QStringLiteral("true"));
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
    bool waitForRequests(const char* tail, int count)
    {
        return probes::waitUntil([&] { return countTo(tail) >= count; }, 5000);
    }

    QTemporaryDir m_dir;
    support::TestServer server;
    std::unique_ptr<ui::Window> window;
};
