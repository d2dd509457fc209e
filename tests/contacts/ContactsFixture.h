/*
 * Fixture for the contacts tests. It builds on AppScreenTest with a signed-in user, points the
 * documents folder into the test's scratch directory, and registers the account, contacts and
 * delegation screens. On teardown it resets the documents folder. Its helpers build directory
 * replies, open an address book and wait for its data, tap a table row as a finger would, and turn
 * person lists into names for comparison.
 */
#pragma once

#include "app/account/AccountScreens.h"
#include "app/contacts/ContactsScreens.h"
#include "app/contacts/DirectoryViewController.h"
#include "app/contacts/Person.h"
#include "app/core/User.h"
#include "app/delegation/DelegationScreens.h"
#include "platform/foundation/Documents.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "support/AppScreenTest.h"
#include "support/ScreenProbes.h"
#include "tableview/Finger.h"

#include <gtest/gtest.h>

#include <memory>

// A shown key window, a signed-in session, the app pointed at a stand-in server, and the
// documents folder in a scratch directory.
class ContactsTest : public AppScreenTest {
protected:
    void SetUp() override
    {
        AppScreenTest::SetUp();
        // Set after the base SetUp so files the screens save land under m_dir.
        platform::setDocumentsDirectory(m_dir.path() + QStringLiteral("/Documents"));
        auto& user = app::User::shared();
        // Mobile and token are the values the directory request is expected to send.
        user.setMobile(QStringLiteral("13800000000"));
        user.setToken(QStringLiteral("tok-1"));
        user.setIslogin(QStringLiteral("true"));
        app::registerAccountScreens();
        app::registerContactsScreens();
        app::registerDelegationScreens();
    }
    void TearDown() override
    {
        // The base teardown runs first; the folder is then reset so the next test does not inherit
        // it.
        AppScreenTest::TearDown();
        platform::setDocumentsDirectory({});
    }

    // A directory reply of these names; job numbers "E<i>" unless `numbers` says otherwise.
    static nlohmann::json directory(const std::vector<const char*>& names)
    {
        // Job numbers follow position: the first name gets E0, the second E1.
        nlohmann::json items = nlohmann::json::array();
        int i = 0;
        for (const char* name : names)
            items.push_back({{"username", name}, {"jobnumber", "E" + std::to_string(i++)},
                             {"ou1", "公司"}, {"ou2", "部门"}});
        return {{"code", 1}, {"msg", "ok"}, {"checkitems", items}};
    }

    // Opens an address book and waits for its directory.
    template <class T>
    T* openBook(T* book, const char* pageflagc = "1")
    {
        book->pageflagc = QString::fromLatin1(pageflagc);
        push(book);
        // Ends on data or on a toast, so failing replies stop the wait too; EXPECT rather than
        // ASSERT still hands back the book.
        EXPECT_TRUE(probes::waitUntil([&] { return !book->addressSource().empty() || !ui::Toast::lastMessage().isEmpty(); }, probes::kWaitCeilingMs));
        return book;
    }

    // A user's tap on a row, scrolled into view first.
    static void tapRow(ui::TableView* table, const ui::IndexPath& row)
    {
        // Scrolled without animation and laid out first, so rectForRow gives the final place;
        // subtracting the content offset turns content coordinates into the table's own.
        table->scrollToRow(row, ui::TableView::ScrollPosition::Top, false);
        table->layoutIfNeeded();
        const QPointF point = table->rectForRow(row).center() - table->contentOffset();
        Finger(table).tap(point.toPoint());
        // Runs the tap's handlers before the caller checks state.
        probes::flushEvents();
    }

    static QStringList names(const std::vector<app::Person*>& people)
    {
        QStringList out;
        // A person with no name shows as (none), so the list still lines up with its input.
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
};
