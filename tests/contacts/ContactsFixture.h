#pragma once

#include "app/account/AccountScreens.h"
#include "app/contacts/ContactsScreens.h"
#include "app/contacts/DirectoryViewController.h"
#include "app/contacts/Person.h"
#include "app/core/Server.h"
#include "app/core/User.h"
#include "app/delegation/DelegationScreens.h"
#include "platform/foundation/Documents.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Window.h"
#include "support/ScreenProbes.h"
#include "support/TestServer.h"
#include "tableview/Finger.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A shown key window, a signed-in session, the app pointed at a stand-in server, and the
// documents folder in a scratch directory.
class ContactsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::UserDefaults::setStandardFilePath(m_dir.path() + QStringLiteral("/defaults.json"));
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        platform::setDocumentsDirectory(m_dir.path() + QStringLiteral("/Documents"));
        app::User::resetShared();
        auto& user = app::User::shared();
        user.setMobile(QStringLiteral("13800000000"));
        user.setToken(QStringLiteral("tok-1"));
        user.setIslogin(QStringLiteral("true"));
        app::registerAccountScreens();
        app::registerContactsScreens();
        app::registerDelegationScreens();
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
        platform::setDocumentsDirectory({});
        app::User::resetShared();
    }

    static QString path(const char* tail) { return QStringLiteral("/NotesAPI") + QLatin1String(tail); }
    int countTo(const char* tail) const { return int(server.requestsTo(path(tail)).size()); }

    // A directory reply of these names; job numbers "E<i>" unless `numbers` says otherwise.
    static nlohmann::json directory(const std::vector<const char*>& names)
    {
        nlohmann::json items = nlohmann::json::array();
        int i = 0;
        for (const char* name : names)
            items.push_back({{"username", name}, {"jobnumber", "E" + std::to_string(i++)},
                             {"ou1", "公司"}, {"ou2", "部门"}});
        return {{"code", 1}, {"msg", "ok"}, {"checkitems", items}};
    }

    // Pushes a screen in a navigation stack that is the window's root, and lets its view load.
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

    // Opens an address book and waits for its directory.
    template <class T>
    T* openBook(T* book, const char* pageflagc = "1")
    {
        book->pageflagc = QString::fromLatin1(pageflagc);
        push(book);
        EXPECT_TRUE(probes::waitUntil([&] { return !book->addressSource().empty() || !ui::Toast::lastMessage().isEmpty(); }, 5000));
        return book;
    }

    // A user's tap on a row, scrolled into view first.
    static void tapRow(ui::TableView* table, const ui::IndexPath& row)
    {
        table->scrollToRow(row, ui::TableView::ScrollPosition::Top, false);
        table->layoutIfNeeded();
        const QPointF point = table->rectForRow(row).center() - table->contentOffset();
        Finger(table).tap(point.toPoint());
        probes::flushEvents();
    }

    static QStringList names(const std::vector<app::Person*>& people)
    {
        QStringList out;
        for (const app::Person* p : people)
            out << p->name.value_or(QStringLiteral("(none)"));
        return out;
    }
    static QStringList names(const std::vector<std::shared_ptr<app::Person>>& people)
    {
        QStringList out;
        for (const auto& p : people)
            out << p->name.value_or(QStringLiteral("(none)"));
        return out;
    }

    QTemporaryDir m_dir;
    support::TestServer server;
    std::unique_ptr<ui::Window> window;
    ui::NavigationController* navigation = nullptr;
};
