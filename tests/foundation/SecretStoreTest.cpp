/*
 * Tests the file-backed secret store in a temporary folder. Values written under keys must read
 * back, including through a second store over the same path, and the file must be readable and
 * writable by its owner alone. modeOf reads the permission bits with stat and returns 0 when stat
 * fails. The cases also check that loose permissions are tightened on the next write, and that a
 * damaged file reads as empty while no secret reaches the log sink.
 */
#include "platform/foundation/Log.h"
#include "platform/foundation/SecretStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::FileSecretStore;

namespace {

unsigned modeOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    // Masks to the nine permission bits, so 0600 means owner read and write only.
    return info.st_mode & 0777;
}

class FileSecretStoreTest : public ::testing::Test {
protected:
    void TearDown() override { platform::log::setSink({}); }

    QTemporaryDir dir;
    // The data subfolder does not exist at first, so the first write must create it.
    QString path = dir.filePath(QStringLiteral("data/secrets.json"));
    FileSecretStore store{path};
};

TEST_F(FileSecretStoreTest, storesOwnerOnlyAndRoundTrips)
{
    EXPECT_EQ(store.read("token"), std::nullopt);
    ASSERT_TRUE(store.write("token", "t0k3n"));
    ASSERT_TRUE(store.write("password", "pa ss\"word"));
    EXPECT_EQ(modeOf(path), 0600u);

    FileSecretStore reopened(path);
    EXPECT_EQ(reopened.read("token"), QString("t0k3n"));
    EXPECT_EQ(reopened.read("password"), QString("pa ss\"word"));

    EXPECT_TRUE(reopened.remove("token"));
    EXPECT_TRUE(reopened.remove("token")); // already gone is still success
    // The first store sees the removal made through reopened, so it does not return a stale value.
    EXPECT_EQ(store.read("token"), std::nullopt);
    EXPECT_EQ(store.read("password"), QString("pa ss\"word"));
    EXPECT_EQ(modeOf(path), 0600u);
}

TEST_F(FileSecretStoreTest, aReadableFileIsTightenedOnTheNextWrite)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{}");
    file.close();
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                    | QFileDevice::ReadGroup | QFileDevice::ReadOther));

    ASSERT_TRUE(store.write("token", "secret-value"));
    EXPECT_EQ(modeOf(path), 0600u);
}

TEST_F(FileSecretStoreTest, damagedFileReadsAsEmptyWithoutLeakingIntoTheLog)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Truncated JSON that holds a secret value, so the test can check that the parse warning does
    // not echo the file's content.
    file.write("{\"token\": \"half-written-secret");
    file.close();
    QStringList lines;
    platform::log::setSink([&lines](const QString& line) { lines << line; });

    EXPECT_EQ(store.read("token"), std::nullopt);
    ASSERT_TRUE(store.write("password", "new-secret"));
    EXPECT_EQ(store.read("password"), QString("new-secret"));

    // The damaged file must be reported, yet no logged line may contain either value.
    EXPECT_FALSE(lines.isEmpty());
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains("half-written-secret")) << line.toStdString();
        EXPECT_FALSE(line.contains("new-secret")) << line.toStdString();
    }
}

} // namespace
