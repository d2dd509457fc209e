/*
 * Checks how the shared User session is saved to the defaults file and the secret store, and how
 * it is restored from them. The fixture points UserDefaults at a file in a fresh temporary
 * directory, installs an in-memory secret store and resets the shared User, so each test starts
 * from empty storage. Tests drive parseLoginReply, setters and signOut, then read back the User,
 * the defaults and the raw file. Calling resetShared restores the session the way a new process
 * would.
 */
#include "app/core/User.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/UserDefaults.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using app::Json;
using app::User;

namespace {

class Session : public ::testing::Test {
protected:
    // Order matters: the path and store are set before resetShared, so the rebuilt User restores
    // from this test's empty file and store.
    void SetUp() override
    {
        platform::UserDefaults::setStandardFilePath(m_dir.path() + QStringLiteral("/defaults.json"));
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        User::resetShared();
    }
    void TearDown() override { User::resetShared(); }
    platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }
    // Returns the raw bytes on disk so tests can look for leaked values; an unreadable file gives
    // an empty array.
    QByteArray defaultsFile() const
    {
        QFile f(m_dir.path() + QStringLiteral("/defaults.json"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir m_dir;
};

// level is stored as a string and username as an integer, both of the wrong kind. Restore leaves
// them unset and deletes their keys, while ou1, stored as a string, comes back unchanged.
TEST_F(Session, RestoreDropsValuesOfTheWrongKind)
{
    defaults().setString(QStringLiteral("level"), QStringLiteral("1"));
    defaults().setInteger(QStringLiteral("username"), 5);
    defaults().setString(QStringLiteral("ou1"), QStringLiteral("总公司"));
    User& user = User::shared();
    EXPECT_FALSE(user.level());
    EXPECT_FALSE(user.username());
    EXPECT_EQ(user.ou1(), QStringLiteral("总公司"));
    EXPECT_FALSE(defaults().contains(QStringLiteral("level")));
    EXPECT_FALSE(defaults().contains(QStringLiteral("username")));
}

TEST_F(Session, FreshStoreRestoresNothing)
{
    User& user = User::shared();
    EXPECT_FALSE(user.islogin());
    EXPECT_FALSE(user.token());
    EXPECT_TRUE(defaults().snapshot().empty());
}

// The values set first show what a reply overwrites: username is cleared because the reply has
// none, and asn is kept.
TEST_F(Session, LoginReplyFillsEveryFieldButAsn)
{
    User::shared().setUsername(QStringLiteral("旧名"));
    User::shared().setAsn(QStringLiteral("keep"));
    bool ok = false;
    app::parseLoginReply(Json::parse(R"({"code":1,"userinfo":{"token":"t1","mobile":"13800000000","level":1}})"),
                         [](qint64, const QString&) { FAIL(); }, [&](User&) { ok = true; });
    ASSERT_TRUE(ok);
    User& user = User::shared();
    EXPECT_EQ(user.level(), 1);
    EXPECT_EQ(defaults().integer(QStringLiteral("level")), 1);
    EXPECT_EQ(user.islogin(), QStringLiteral("true"));
    EXPECT_EQ(user.loginout(), QStringLiteral("false"));
    EXPECT_EQ(user.verson(), platform::AppInfo::shortVersion());
    EXPECT_EQ(user.token(), QStringLiteral("t1"));
    EXPECT_FALSE(user.username());
    EXPECT_FALSE(defaults().contains(QStringLiteral("username")));
    EXPECT_EQ(user.asn(), QStringLiteral("keep"));

    // A new process restores the same session.
    User::resetShared();
    EXPECT_EQ(User::shared().token(), QStringLiteral("t1"));
    EXPECT_EQ(User::shared().mobile(), QStringLiteral("13800000000"));
}

// Each reply lacks a usable token: no userinfo, an empty object, a non-object, a number, null or
// an empty string. The mobile is set once before the loop, so each later pass also shows that the
// earlier failures changed nothing.
TEST_F(Session, LoginReplyWithoutUsableTokenFailsAndChangesNothing)
{
    const char* replies[] = {
        R"({"code":1})",
        R"({"code":1,"userinfo":{}})",
        R"({"code":1,"userinfo":"x"})",
        R"({"code":1,"userinfo":{"token":5,"mobile":"1"}})",
        R"({"code":1,"userinfo":{"token":null,"mobile":"1"}})",
        R"({"code":1,"userinfo":{"token":"","mobile":"1"}})",
    };
    User::shared().setMobile(QStringLiteral("keep"));
    for (const char* reply : replies) {
        qint64 code = 0;
        QString message;
        app::parseLoginReply(Json::parse(reply), [&](qint64 c, const QString& m) { code = c; message = m; },
                             [](User&) { FAIL(); });
        EXPECT_EQ(code, -1) << reply;
        EXPECT_EQ(message, QStringLiteral("登录失败"));
        EXPECT_EQ(User::shared().mobile(), QStringLiteral("keep"));
        EXPECT_FALSE(User::shared().islogin());
    }
}

// This reply has no code field and still succeeds. The token and password are stored and readable,
// yet only the mobile shows up in the defaults file.
TEST_F(Session, SecretsNeverReachTheDefaultsFile)
{
    app::parseLoginReply(Json::parse(R"({"userinfo":{"token":"TOKEN-123","password":"PW-456","mobile":"m"}})"),
                         [](qint64, const QString&) { FAIL(); }, [](User&) {});
    const QByteArray file = defaultsFile();
    EXPECT_TRUE(file.contains("mobile"));
    EXPECT_FALSE(file.contains("TOKEN-123"));
    EXPECT_FALSE(file.contains("PW-456"));
    EXPECT_EQ(platform::SecretStore::shared().read(QStringLiteral("token")), QStringLiteral("TOKEN-123"));
    EXPECT_EQ(User::shared().password(), QStringLiteral("PW-456"));

    User::shared().signOut();
    EXPECT_FALSE(platform::SecretStore::shared().read(QStringLiteral("token")));
    EXPECT_EQ(User::shared().islogin(), QStringLiteral("false"));
}

TEST_F(Session, AFailedSecretWriteIsLoggedByKeyWithoutItsValue)
{
    auto store = std::make_unique<platform::MemorySecretStore>();
    auto* secrets = store.get();
    platform::SecretStore::setShared(std::move(store));
    User::resetShared();
    QStringList lines;
    platform::log::setSink([&lines](const QString& line) { lines << line; });
    secrets->setFailWrites(true);
    bool ok = false;
    app::parseLoginReply(Json::parse(R"({"userinfo":{"token":"TOKEN-9","password":"PW-9","mobile":"m"}})"),
                         [](qint64, const QString&) { FAIL(); }, [&](User&) { ok = true; });
    // The sink is cleared before the checks so it stops appending to the local list.
    platform::log::setSink({});
    EXPECT_TRUE(ok);
    EXPECT_EQ(User::shared().islogin(), QStringLiteral("true"));   // this run goes on
    // The failed write is logged by its quoted key, and no line holds either secret value.
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("\"token\"")));
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(QStringLiteral("TOKEN-9")) || line.contains(QStringLiteral("PW-9")));
}

// islogin says signed in, but the token is removed before the restore, so the restored session
// reads false.
TEST_F(Session, ASignedInSessionWithoutItsTokenRestoresSignedOut)
{
    User::shared().setIslogin(QStringLiteral("true"));
    User::shared().setToken(QStringLiteral("t"));
    platform::SecretStore::shared().remove(QStringLiteral("token"));   // lost from the keychain
    User::resetShared();
    EXPECT_EQ(User::shared().islogin(), QStringLiteral("false"));
}

} // namespace
