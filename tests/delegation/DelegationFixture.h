/*
 * Base fixture for the delegation tests. After the AppScreenTest setup, it sets the manual clock,
 * points the documents folder and the object-cache root into the scratch directory, signs a user
 * in, and registers the account, contacts and delegation screens. TearDown undoes the folder
 * settings and empties the cache's memory layer, so nothing carries into the next test.
 */
#pragma once

#include "app/account/AccountScreens.h"
#include "app/contacts/ContactsScreens.h"
#include "app/core/User.h"
#include "app/delegation/DelegationScreens.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Documents.h"
#include "platform/foundation/ObjectCache.h"
#include "support/AppScreenTest.h"
#include "support/ManualClock.h"
#include "support/ScreenProbes.h"



// A signed-in user of 示例公司 on 2026-12-13, the stand-in server, and scratch folders for the
// documents and the object caches.
class DelegationTest : public AppScreenTest {
protected:
    void SetUp() override
    {
        AppScreenTest::SetUp();
        clock.setDateTime(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
        platform::setDocumentsDirectory(m_dir.path() + QStringLiteral("/Documents"));
        platform::ObjectCache::setRootDirectory(m_dir.path() + QStringLiteral("/caches"));
        // The memory layer is separate from the root folder, so it is emptied as well.
        platform::ObjectCache::clearMemory();
        auto& user = app::User::shared();
        user.setUsername(QStringLiteral("demo"));
        user.setOu1(QStringLiteral("示例公司"));
        user.setMobile(QStringLiteral("13800000000"));
        user.setToken(QStringLiteral("tok-1"));
        user.setIslogin(QStringLiteral("true"));
        app::registerAccountScreens();
        app::registerContactsScreens();
        app::registerDelegationScreens();
    }
    void TearDown() override
    {
        AppScreenTest::TearDown();
        platform::setDocumentsDirectory({});
        platform::ObjectCache::setRootDirectory({});
        platform::ObjectCache::clearMemory();
    }

    ManualClock clock;
};
