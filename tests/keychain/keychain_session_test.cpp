#include "PrivateKeyring.h"

#include "app/core/User.h"
#include "platform/foundation/KeychainSecretStore.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/UserDefaults.h"
#include "support/WaitProbes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

using app::Json;
using app::User;

namespace {

// The session against a real Secret Service on a bus of the test's own.
class KeychainSession : public ::testing::Test {
protected:
    static void SetUpTestSuite() { keyring = new PrivateKeyring; }
    static void TearDownTestSuite()
    {
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        delete keyring;
        keyring = nullptr;
    }
    void SetUp() override
    {
        platform::UserDefaults::setStandardFilePath(m_dir.filePath(QStringLiteral("session.json")));
        User::resetShared();
    }
    void TearDown() override { User::resetShared(); }

    // A new start: the store chosen afresh and loaded, the session read back.
    User& restart()
    {
        platform::SecretStore::shared().flush();
        platform::SecretStore::setShared(platform::SecretStore::openStandard(m_dir.path()));
        bool loaded = false;
        platform::SecretStore::shared().load([&] { loaded = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return loaded; }, probes::kWaitCeilingMs));
        User::resetShared();
        return User::shared();
    }
    static platform::KeychainSecretStore* store()
    {
        return dynamic_cast<platform::KeychainSecretStore*>(&platform::SecretStore::shared());
    }
    QByteArray sessionFile() const
    {
        QFile file(m_dir.filePath(QStringLiteral("session.json")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static PrivateKeyring* keyring;
    QTemporaryDir m_dir;
};

PrivateKeyring* KeychainSession::keyring = nullptr;

TEST_F(KeychainSession, SignInRestartAndSignOutGoThroughTheKeychain)
{
    ASSERT_TRUE(keyring->isRunning()) << keyring->error().toStdString();
    restart();
    ASSERT_TRUE(store() && store()->usesKeychain()) << keyring->diagnostics().toStdString();
    EXPECT_EQ(store()->jobsStarted(), 1);

    // Filling the session from a reply runs no other event in its middle.
    bool otherEventRan = false;
    QTimer::singleShot(0, [&] { otherEventRan = true; });
    bool signedIn = false;
    app::parseLoginReply(
        Json::parse(R"({"code":1,"userinfo":{"token":"tok-1","password":"pw-1","mobile":"13800000000"}})"),
        [](qint64, const QString&) { FAIL(); }, [&](User&) { signedIn = true; });
    EXPECT_TRUE(signedIn);
    EXPECT_FALSE(otherEventRan);
    // The secrets of a sign-in go to the keychain together: a locked one asks once.
    platform::SecretStore::shared().flush();
    EXPECT_EQ(store()->jobsStarted(), 2);

    User& again = restart();
    EXPECT_EQ(store()->jobsStarted(), 1);   // and a start reads them together
    EXPECT_EQ(again.token(), QStringLiteral("tok-1"));
    EXPECT_EQ(again.password(), QStringLiteral("pw-1"));
    EXPECT_EQ(again.islogin(), QStringLiteral("true"));
    EXPECT_FALSE(sessionFile().contains("tok-1"));
    EXPECT_FALSE(sessionFile().contains("pw-1"));
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("secrets.json"))));

    again.signOut();
    User& after = restart();
    EXPECT_FALSE(after.token());
    EXPECT_EQ(after.islogin(), QStringLiteral("false"));
    EXPECT_EQ(after.password(), QStringLiteral("pw-1"));   // kept until the next sign-in
}

TEST_F(KeychainSession, ARefusedWriteIsToldOnceAndTheOwnerOnlyFileTakesOver)
{
    ASSERT_TRUE(keyring->isRunning()) << keyring->error().toStdString();
    restart();
    ASSERT_TRUE(store() && store()->usesKeychain()) << keyring->diagnostics().toStdString();
    int told = 0;
    platform::SecretStore::shared().setWriteFailureHandler([&](const QString&) { ++told; });

    keyring->stopKeyring();   // the keychain goes away: writes are refused from now on
    User::shared().setToken(QStringLiteral("tok-2"));
    User::shared().setPassword(QStringLiteral("pw-2"));
    platform::SecretStore::shared().flush();
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(store()->usesKeychain());
    User::shared().setToken(QStringLiteral("tok-3"));
    EXPECT_EQ(told, 1);

    const QString file = m_dir.filePath(QStringLiteral("secrets.json"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The next start, with no keychain answering, finds them in the file.
    User& again = restart();
    EXPECT_FALSE(store()->usesKeychain());
    EXPECT_EQ(again.token(), QStringLiteral("tok-3"));
    EXPECT_EQ(again.password(), QStringLiteral("pw-2"));
}

} // namespace
