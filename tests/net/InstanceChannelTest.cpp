/*
 * Checks where `InstanceChannel::pathFor` places its socket and how channels on that path talk to
 * each other. The fixture points TMPDIR and XDG_CACHE_HOME at two scratch folders and unsets
 * XDG_RUNTIME_DIR, so each test starts from a fresh private cache folder. The tests cover a
 * listener on a path receiving what a second channel sends there, a second listener on the same
 * path being refused, prepared or shared folders being refused, and the private runtime folder
 * being preferred.
 */
#include "platform/net/InstanceChannel.h"
#include "support/WaitProbes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Points the runtime, cache and temporary folders at scratch folders for one test.
class InstanceChannelTest : public ::testing::Test {
protected:
    // The old values are saved before anything changes so that TearDown can restore them; with
    // XDG_RUNTIME_DIR unset, pathFor has to fall back to the cache folder unless a test sets it
    // again.
    void SetUp() override
    {
        m_runtime = qgetenv("XDG_RUNTIME_DIR");
        m_tmp = qgetenv("TMPDIR");
        m_cache = qgetenv("XDG_CACHE_HOME");
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(m_shared.path()));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_scratch.path()));
    }
    void TearDown() override
    {
        restore("XDG_RUNTIME_DIR", m_runtime);
        restore("TMPDIR", m_tmp);
        restore("XDG_CACHE_HOME", m_cache);
    }
    // qgetenv gives a null array for a variable that was not set, so such a variable is unset
    // again instead of being set to an empty value.
    static void restore(const char* name, const QByteArray& value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QString ownFolder() const { return m_scratch.path() + QStringLiteral("/oa-test/sockets"); }

    QTemporaryDir m_scratch;
    // TMPDIR points here so that the first test can check that pathFor created nothing in it.
    QTemporaryDir m_shared;   // stands for the temporary folder every user shares
    QByteArray m_runtime, m_tmp, m_cache;
};

TEST_F(InstanceChannelTest, ALinkReachesTheCopyOfTheSameProfileOnly)
{
    // The two profile strings differ only before the newline, and that alone must give a different
    // path.
    const QString path = net::InstanceChannel::pathFor("oa-test", "/data/a\nhttps://a");
    const QString other = net::InstanceChannel::pathFor("oa-test", "/data/b\nhttps://a");
    ASSERT_FALSE(path.isEmpty());
    EXPECT_NE(path, other);
    // Without a runtime folder: under the user's own cache folder, never the shared one.
    EXPECT_TRUE(path.startsWith(ownFolder() + u'/'));
    EXPECT_TRUE(QDir(m_shared.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(ownFolder()).constData(), &info), 0);
    // Masking with 0777 keeps only the permission bits, which must allow the owner and nobody
    // else.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    net::InstanceChannel first(path);
    QStringList got;
    ASSERT_TRUE(first.listen([&](const QString& message) { got << message; })) << first.errorString().toStdString();
    // Nothing listens on `other`, so this send fails even though the same profile's listener is
    // running.
    EXPECT_FALSE(net::InstanceChannel(other).sendToRunning("x://login?mobile=1&token=t"));
    EXPECT_TRUE(net::InstanceChannel(path).sendToRunning("x://login?mobile=1&token=t"));
    // qWaitFor runs the event loop so that the listener's callback can receive the message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !got.isEmpty(); }, probes::kWaitCeilingMs));
    EXPECT_EQ(got, QStringList{"x://login?mobile=1&token=t"});

    net::InstanceChannel second(path);
    EXPECT_FALSE(second.listen([](const QString&) {}));   // a running copy answers there
    EXPECT_FALSE(second.errorString().isEmpty());
}

TEST_F(InstanceChannelTest, AFolderOthersCouldHavePreparedIsRefused)
{
    struct Case {
        const char* label;
        std::function<void(const QString&)> prepare;
    };
    // Each case builds the folder before pathFor runs, and each must make pathFor return an empty
    // path.
    const Case cases[] = {
        {"open to everyone", [](const QString& folder) {
             QDir().mkpath(folder);
             ::chmod(QFile::encodeName(folder).constData(), 0777);
         }},
        {"a link elsewhere", [this](const QString& folder) {
             QDir().mkpath(m_scratch.path() + QStringLiteral("/elsewhere"));
             QFile::link(m_scratch.path() + QStringLiteral("/elsewhere"), folder);
         }},
        {"a file", [](const QString& folder) {
             QFile file(folder);
             (void)file.open(QIODevice::WriteOnly);
         }},
    };
    for (const auto& c : cases) {
        // QFile::remove clears a file or link that the previous case left, and removeRecursively
        // clears a folder.
        QFile::remove(ownFolder());
        QDir(ownFolder()).removeRecursively();
        c.prepare(ownFolder());
        const QString path = net::InstanceChannel::pathFor("oa-test", "p");
        EXPECT_TRUE(path.isEmpty()) << c.label;
        // A channel built on the empty path must fail both to listen and to send, and must report
        // an error.
        net::InstanceChannel channel(path);
        EXPECT_FALSE(channel.listen([](const QString&) {})) << c.label;
        EXPECT_FALSE(channel.errorString().isEmpty()) << c.label;
        EXPECT_FALSE(channel.sendToRunning("x://login?mobile=1&token=t")) << c.label;
    }
}

TEST_F(InstanceChannelTest, TheRuntimeFolderIsUsedWhenItIsPrivate)
{
    const QString runtime = m_scratch.path() + QStringLiteral("/run");
    QDir().mkpath(runtime);
    ::chmod(QFile::encodeName(runtime).constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    EXPECT_TRUE(net::InstanceChannel::pathFor("oa-test", "p").startsWith(runtime + u'/'));

    ::chmod(QFile::encodeName(runtime).constData(), 0777);   // not private: our own folder instead
    EXPECT_TRUE(net::InstanceChannel::pathFor("oa-test", "p").startsWith(ownFolder() + u'/'));
}

TEST_F(InstanceChannelTest, NothingIsSentToWhatIsNotOurSocket)
{
    const QString path = net::InstanceChannel::pathFor("oa-test", "p");
    // A plain file sits where the socket would be, so there is nothing to connect to, and after
    // the file is removed there is still no listener.
    QFile plain(path);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(net::InstanceChannel(path).sendToRunning("x://login?mobile=1&token=t"));
    QFile::remove(path);
    EXPECT_FALSE(net::InstanceChannel(path).sendToRunning("x://login?mobile=1&token=t"));
}

} // namespace
