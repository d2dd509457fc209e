#include "platform/foundation/SharedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

using platform::SharedFile;

namespace {

class SharedFileTest : public ::testing::Test {
protected:
    QByteArray bytes() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    // One more on the number the file holds.
    static SharedFile::Change countOne()
    {
        return [](const std::optional<QByteArray>& current) {
            return std::optional<QByteArray>(QByteArray::number((current ? current->toInt() : 0) + 1));
        };
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("sub/count.txt"));
};

// While one update holds the lock, another (here from inside the first, as another copy would at
// that moment) waits and then fails, touching nothing; the first one's write stands, and the next
// update, the lock free again, goes through.
TEST_F(SharedFileTest, AnUpdateWhileAnotherHoldsTheLockFailsAndLeavesTheFileAsItWas)
{
    SharedFile holder(path);
    SharedFile other(path);
    other.setLockWaitMs(50);
    bool otherWrote = true;
    ASSERT_TRUE(holder.update(100, [&](const std::optional<QByteArray>& current) {
        EXPECT_EQ(current, std::nullopt);
        otherWrote = other.update(100, countOne());
        return std::optional<QByteArray>("7");
    }));
    EXPECT_FALSE(otherWrote);
    EXPECT_TRUE(other.errorString().contains(other.lockPath())) << other.errorString().toStdString();
    EXPECT_EQ(bytes(), "7");

    ASSERT_TRUE(other.update(100, countOne()));
    EXPECT_EQ(bytes(), "8");
}

// Updates from several threads, each through its own object as separate copies of the program
// would, lose none of each other's changes.
TEST_F(SharedFileTest, ConcurrentUpdatesLoseNothing)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 25;
    std::vector<std::thread> threads;
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            SharedFile file(path);
            file.setLockWaitMs(60'000);
            for (int i = 0; i < kEach; ++i)
                if (!file.update(100, countOne()))
                    ++failures[t];
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
    EXPECT_EQ(bytes(), QByteArray::number(kThreads * kEach));
}

// What the update reads: the file's bytes up to one past the limit; nothing to write leaves it;
// a path that cannot be read as a file is never written over.
TEST_F(SharedFileTest, ReadsUpToPastTheLimitAndNeverWritesOverWhatItCannotRead)
{
    SharedFile file(path);
    ASSERT_TRUE(file.update(4, [](const std::optional<QByteArray>&) { return std::optional<QByteArray>("0123456789"); }));
    std::optional<QByteArray> seen;
    ASSERT_TRUE(file.update(4, [&](const std::optional<QByteArray>& current) {
        seen = current;
        return std::optional<QByteArray>();
    }));
    EXPECT_EQ(seen, QByteArray("01234"));
    EXPECT_EQ(bytes(), "0123456789");

    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    SharedFile notAFile(folder);
    bool changed = false;
    EXPECT_FALSE(notAFile.update(4, [&](const std::optional<QByteArray>&) {
        changed = true;
        return std::optional<QByteArray>("x");
    }));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(notAFile.errorString().contains(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

} // namespace
