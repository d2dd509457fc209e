#include "platform/foundation/AtomicFile.h"
#include "support/WaitProbes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

// Something other than a file left by a crash stands at "<file>.tmp": the write never writes
// through it (a link's file, or the other name of a file, keeps its bytes and its mode), never
// waits on it (a pipe nobody reads), and is not refused by it for good: it is taken away and the
// write done, or, for a folder with something in it, the write fails saying what is in the way
// and leaves everything as it was.
TEST_F(AtomicFileTest, WhatStandsInTheWayOfTheTemporaryFileIsNeverWrittenThroughOrWaitedOn)
{
    const auto native = [](const QString& path) { return QFile::encodeName(path); };
    const QString outside = dir.filePath(QStringLiteral("elsewhere/notes.txt"));
    const QString missing = dir.filePath(QStringLiteral("elsewhere/missing.txt"));
    int readerFd = -1;
    int socketFd = -1;
    struct Case {
        const char* name;
        std::function<bool(const QString& temporary)> make;
        bool written;
    };
    const Case cases[] = {
        {"a link to a file elsewhere", [&](const QString& t) { return QFile::link(outside, t); }, true},
        {"a link to no file", [&](const QString& t) { return QFile::link(missing, t); }, true},
        {"a second name of a file elsewhere",
         [&](const QString& t) { return ::link(native(outside).constData(), native(t).constData()) == 0; }, true},
        {"a pipe nobody reads", [&](const QString& t) { return ::mkfifo(native(t).constData(), 0600) == 0; }, true},
        {"a pipe someone reads",
         [&](const QString& t) {
             // A reader that stays: open to the end of the test.
             if (::mkfifo(native(t).constData(), 0600) != 0)
                 return false;
             readerFd = ::open(native(t).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
             return readerFd >= 0;
         },
         true},
        {"a socket",
         [&](const QString& t) {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const QByteArray name = native(t);
             if (size_t(name.size()) >= sizeof(address.sun_path))
                 return false;
             std::copy(name.begin(), name.end(), address.sun_path);
             socketFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
             return ::bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
         },
         true},
        {"an empty folder", [](const QString& t) { return QDir().mkdir(t); }, true},
        {"a folder with something in it", [](const QString& t) { return QDir().mkpath(t + QStringLiteral("/kept")); },
         false},
    };
    ASSERT_TRUE(QDir().mkpath(QFileInfo(outside).path()));
    constexpr auto kOutsideMode = kOwnerOnlyFile | QFile::ReadGroup | QFile::ReadOther;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(missing);
        {
            QFile file(outside);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("the user's own notes");
        }
        ASSERT_TRUE(QFile::setPermissions(outside, kOutsideMode));
        const QString path = dir.filePath(QStringLiteral("data/file%1.json").arg(++n));
        AtomicFile file(path);
        ASSERT_TRUE(file.write("old")) << file.errorString().toStdString();
        ASSERT_TRUE(c.make(file.temporaryPath()));

        auto writing = std::async(std::launch::async, [&] { return file.write("new"); });
        const bool returned =
            writing.wait_for(std::chrono::milliseconds(probes::kWaitCeilingMs)) == std::future_status::ready;
        EXPECT_TRUE(returned) << "the write hangs";
        if (!returned) {
            // Lets a write waiting for a pipe's reader go, so the test can end.
            const int reader = ::open(native(file.temporaryPath()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            writing.wait();
            ::close(reader);
        }
        const bool written = writing.get();
        EXPECT_EQ(written, c.written) << file.errorString().toStdString();
        if (!written) {
            EXPECT_TRUE(file.errorString().contains(file.temporaryPath())) << file.errorString().toStdString();
        }
        EXPECT_EQ(bytesOf(path), c.written ? "new" : "old");
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_EQ(permissionsOf(path), kOwnerOnlyFile);
        EXPECT_EQ(bytesOf(outside), "the user's own notes");
        EXPECT_EQ(permissionsOf(outside), kOutsideMode);
        EXPECT_FALSE(QFileInfo::exists(missing));
        const QFileInfo leftover(file.temporaryPath());
        EXPECT_EQ(leftover.exists() || leftover.isSymLink(), !c.written);
    }
    for (const int fd : {readerFd, socketFd})
        if (fd >= 0)
            ::close(fd);
}

// Writers of one file from several threads, as from several copies of the program, take turns:
// a reader only ever finds one writer's content whole, and nothing is left beside the file. So
// too while something else keeps putting a link in the way of the temporary file: a write may
// then fail, saying so, but one write taking the link away never takes away the file another
// has just made there, and the link's file is never written.
TEST_F(AtomicFileTest, WritersOfOneFileTakeTurns)
{
    const QString outside = dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile file(outside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's own notes");
    }
    constexpr int kWriters = 4;
    constexpr int kWrites = 100;
    std::vector<QByteArray> contents;
    for (int w = 0; w < kWriters; ++w)
        contents.push_back(QByteArray((w + 1) * 3000, char('a' + w)));
    for (const bool linksPutInTheWay : {false, true}) {
        SCOPED_TRACE(linksPutInTheWay ? "links put in the way" : "nothing in the way");
        const QString path = dir.filePath(linksPutInTheWay ? QStringLiteral("linked.json") : QStringLiteral("shared.json"));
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
        std::thread linker([&] {
            const QByteArray target = QFile::encodeName(outside);
            const QByteArray link = QFile::encodeName(AtomicFile(path).temporaryPath());
            while (linksPutInTheWay && !done) {
                if (::symlink(target.constData(), link.constData()) != 0)
                    std::this_thread::yield();
            }
        });
        for (auto& writer : writers)
            writer.join();
        done = true;
        reader.join();
        linker.join();
        if (!linksPutInTheWay) {
            EXPECT_EQ(failures, 0);
            EXPECT_FALSE(QFileInfo::exists(AtomicFile(path).temporaryPath()));
        }
        EXPECT_TRUE(torn.empty()) << torn.front().toStdString();
        EXPECT_EQ(bytesOf(outside), "the user's own notes");
    }
}

} // namespace
