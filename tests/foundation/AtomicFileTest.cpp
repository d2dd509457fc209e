#include "platform/foundation/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using platform::AtomicFile;

namespace {

constexpr auto kOwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr auto kOwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

QFile::Permissions permissionsOf(const QString& path)
{
    // The owner's bits and the others', without Qt's doubled "user" ones.
    return QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

class AtomicFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
};

// The folders a write makes on the way to its file, and the file, are the user's alone; a folder
// already there keeps its mode, and a file that was readable by others is no longer after the
// write. A "<file>.tmp" a crash left (longer than the new content, readable by others) is taken
// over: the file holds the new bytes alone and nothing stays beside it.
TEST_F(AtomicFileTest, TheUserAloneReadsWhatItMakesAndALeftoverIsTakenOver)
{
    ASSERT_TRUE(QFile::setPermissions(dir.path(), kOwnerOnlyFolder | QFile::ReadOther | QFile::ExeOther));
    const QString path = dir.filePath(QStringLiteral("data/Documents/padlocks.json"));
    AtomicFile file(path);
    ASSERT_TRUE(file.write("first")) << file.errorString().toStdString();
    EXPECT_EQ(bytesOf(path), "first");
    EXPECT_EQ(permissionsOf(path), kOwnerOnlyFile);
    EXPECT_EQ(permissionsOf(dir.filePath(QStringLiteral("data"))), kOwnerOnlyFolder);
    EXPECT_EQ(permissionsOf(dir.filePath(QStringLiteral("data/Documents"))), kOwnerOnlyFolder);
    EXPECT_EQ(permissionsOf(dir.path()), kOwnerOnlyFolder | QFile::ReadOther | QFile::ExeOther);

    ASSERT_TRUE(QFile::setPermissions(path, kOwnerOnlyFile | QFile::ReadOther));
    {
        QFile leftover(file.temporaryPath());
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write(QByteArray(4096, 'z'));
        leftover.setPermissions(kOwnerOnlyFile | QFile::ReadOther);
    }
    ASSERT_TRUE(file.write("second")) << file.errorString().toStdString();
    EXPECT_EQ(bytesOf(path), "second");
    EXPECT_EQ(permissionsOf(path), kOwnerOnlyFile);
    EXPECT_FALSE(QFileInfo::exists(file.temporaryPath()));
}

// A write that cannot take the file's place (a folder stands there) or cannot even begin (a
// folder where the temporary file goes, a file where the folder goes) fails, says where, and
// leaves everything as it was.
TEST_F(AtomicFileTest, AWriteThatCannotBeDoneChangesNothingAndSaysWhy)
{
    struct Case {
        const char* name;
        QString path;
        QString inTheWay;
        bool folderInTheWay;
    };
    const QString folderAsFile = dir.filePath(QStringLiteral("busy/sub"));
    const Case cases[] = {
        {"a folder in place of the file", dir.filePath(QStringLiteral("a.json")), dir.filePath(QStringLiteral("a.json/x")), true},
        {"a folder in place of the temporary file", dir.filePath(QStringLiteral("b.json")),
         dir.filePath(QStringLiteral("b.json.tmp/x")), true},
        {"a file in place of the folder", folderAsFile + QStringLiteral("/c.json"), folderAsFile, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.folderInTheWay) {
            ASSERT_TRUE(QDir().mkpath(c.inTheWay));
        } else {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(c.inTheWay).path()));
            QFile file(c.inTheWay);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        AtomicFile file(c.path);
        EXPECT_FALSE(file.write("new"));
        EXPECT_FALSE(file.errorString().isEmpty());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
        EXPECT_EQ(QFileInfo(c.inTheWay).isDir(), c.folderInTheWay);
    }
}

// Writers of one file from several threads, as from several copies of the program, take turns:
// a reader only ever finds one writer's content whole, and nothing is left beside the file.
TEST_F(AtomicFileTest, WritersOfOneFileTakeTurns)
{
    const QString path = dir.filePath(QStringLiteral("shared.json"));
    constexpr int kWriters = 4;
    constexpr int kWrites = 40;
    std::vector<QByteArray> contents;
    for (int w = 0; w < kWriters; ++w)
        contents.push_back(QByteArray((w + 1) * 3000, char('a' + w)));
    ASSERT_TRUE(AtomicFile(path).write(contents[0]));

    std::atomic<int> failures{0};
    std::atomic<bool> done{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            AtomicFile file(path);
            for (int i = 0; i < kWrites; ++i)
                if (!file.write(contents[std::size_t(w)]))
                    ++failures;
        });
    }
    std::vector<QByteArray> torn;
    std::thread reader([&] {
        while (!done) {
            const QByteArray seen = bytesOf(path);
            if (std::find(contents.begin(), contents.end(), seen) == contents.end())
                torn.push_back(seen.left(16) + "... (" + QByteArray::number(seen.size()) + " bytes)");
        }
    });
    for (auto& writer : writers)
        writer.join();
    done = true;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(torn.empty()) << torn.front().toStdString();
    EXPECT_FALSE(QFileInfo::exists(AtomicFile(path).temporaryPath()));
}

} // namespace
