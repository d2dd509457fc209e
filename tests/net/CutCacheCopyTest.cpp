#include "httpserver/TestServer.h"
#include "platform/net/HttpSession.h"
#include "platform/net/SharedUrlCache.h"
#include "support/WaitProbes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/vfs.h>
#include <unistd.h>

// The disk cuts a copy of a reply short (a file size limit, a full file system): that copy is
// never used. The next request goes to the network, and its caller gets the server's whole body.
namespace {

const QByteArray kPressureVariable = "OA_CUT_COPY_PRESSURE";
const QByteArray kFolderVariable = "OA_CUT_COPY_FOLDER";
// Room for a few kilobytes of a copy, none for the whole of it.
constexpr rlim_t kFileSizeLimit = 16 * 1024;
constexpr qint64 kFileSystemBytes = 16 * 1024;
constexpr const char* kFileSystemSize = "size=16k";
constexpr long kTmpfsMagic = 0x01021994;

struct Pressure {
    const char* name;
    // Run in the child between fork and exec: puts the folder under the pressure.
    void (*apply)(const char* folder);
};

void PrintTo(const Pressure& pressure, std::ostream* out)
{
    *out << pressure.name;
}

void writeProc(const char* path, const char* text)
{
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return;
    [[maybe_unused]] const auto written = ::write(fd, text, std::strlen(text));
    ::close(fd);
}

const std::vector<Pressure>& pressures()
{
    static const std::vector<Pressure> table = {
        {"FileSizeLimit",
         [](const char*) {
             // Past the limit a write fails with EFBIG instead of ending the process.
             std::signal(SIGXFSZ, SIG_IGN);
             const rlimit limit{kFileSizeLimit, kFileSizeLimit};
             setrlimit(RLIMIT_FSIZE, &limit);
         }},
        {"FullFileSystem",
         // A small file system of the child's own over the cache folder. Root gets a mount
         // namespace as it is; anyone else through a user namespace, where the machine allows
         // one. Where neither is allowed nothing is mounted, and the child skips.
         [](const char* folder) {
             const uid_t uid = getuid();
             const gid_t gid = getgid();
             if (unshare(CLONE_NEWNS) != 0) {
                 if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                     return;
                 char map[64];
                 writeProc("/proc/self/setgroups", "deny");
                 std::snprintf(map, sizeof map, "0 %u 1", unsigned(uid));
                 writeProc("/proc/self/uid_map", map);
                 std::snprintf(map, sizeof map, "0 %u 1", unsigned(gid));
                 writeProc("/proc/self/gid_map", map);
             }
             if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0)
                 mount("tmpfs", folder, "tmpfs", 0, kFileSystemSize);
         }},
    };
    return table;
}

// Bytes that do not compress, as a picture's; and text, which the cache keeps compressed, that
// still needs far more room than there is.
QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

QByteArray randomText(qsizetype size)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 \n";
    QByteArray text(size, Qt::Uninitialized);
    for (char& c : text)
        c = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return text;
}

class CutCacheCopy : public testing::TestWithParam<Pressure> {};

TEST_P(CutCacheCopy, IsNeverServed)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.path() + QStringLiteral("/cache");
    ASSERT_TRUE(QDir().mkpath(folder));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kPressureVariable), QString::fromLatin1(GetParam().name));
    environment.insert(QString::fromLatin1(kFolderVariable), folder);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QByteArray path = QFile::encodeName(folder);
    const auto apply = GetParam().apply;
    child.setChildProcessModifier([path, apply] { apply(path.constData()); });
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=CutCacheCopyChild.*"), QStringLiteral("--gtest_brief=1")});
    ASSERT_TRUE(child.waitForFinished(120'000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    if (output.contains("[  SKIPPED ]"))
        GTEST_SKIP() << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(UnderPressure, CutCacheCopy, testing::ValuesIn(pressures()),
                         [](const testing::TestParamInfo<Pressure>& info) { return std::string(info.param.name); });

// The child's side of the cases above: runs only in a process started by one of them.
TEST(CutCacheCopyChild, OnePressure)
{
    const QByteArray pressure = qgetenv(kPressureVariable.constData());
    if (pressure.isEmpty())
        GTEST_SKIP() << "runs in a child of CutCacheCopy only";
    const QString folder = qEnvironmentVariable(kFolderVariable.constData());
    if (pressure == "FullFileSystem") {
        struct statfs held{};
        // (The folder may sit on a large file system of that kind, such as a /tmp in memory.)
        const bool mounted = statfs(QFile::encodeName(folder).constData(), &held) == 0 && held.f_type == kTmpfsMagic
            && qint64(held.f_blocks) * qint64(held.f_bsize) <= kFileSystemBytes;
        if (!mounted)
            GTEST_SKIP() << "no small file system could be mounted here";
    }

    net::HttpSession::installSharedCache(0, 20 << 20, folder);
    support::TestServer server;
    net::HttpSession session;
    const std::vector<std::tuple<QString, QByteArray, QByteArray>> replies{
        // Small enough to arrive, and be written, in one piece: a write cut short with nothing
        // written after it leaves Qt's own cache none the wiser.
        {"/photo.jpg", "image/jpeg", randomBytes(30000)},
        {"/notes.txt", "text/plain", randomText(300 << 10)},
    };
    for (const auto& [path, type, body] : replies) {
        SCOPED_TRACE(path.toStdString());
        server.reply(path, support::TestReply{200, body, {{"Content-Type", type}, {"Cache-Control", "max-age=600"}}});
        for (std::size_t i = 0; i < 2; ++i) {
            std::optional<net::HttpResponse> got;
            session.get(server.url(path), [&](const net::HttpResponse& response) { got = response; });
            ASSERT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, probes::kWaitCeilingMs));
            EXPECT_FALSE(got->transportError) << got->errorString.toStdString();
            EXPECT_EQ(got->status, 200);
            EXPECT_EQ(got->body.size(), body.size()) << "request " << i + 1;
            EXPECT_TRUE(got->body == body) << "request " << i + 1;
        }
        EXPECT_EQ(server.requestsTo(path).size(), 2) << "the second answered from a cut copy";
    }
    net::SharedUrlCache::uninstall();
}

// A copy an earlier build left on disk unchecked, cut short as a full disk left it, is not
// used either.
TEST(CutCacheCopyLeftBefore, IsNeverServed)
{
    QTemporaryDir folder;
    const QByteArray body = randomBytes(30000);
    support::TestServer server;
    server.reply(QStringLiteral("/photo.jpg"), support::TestReply{200, body, {{"Content-Type", "image/jpeg"}, {"Cache-Control", "max-age=600"}}});
    const QUrl url = server.url(QStringLiteral("/photo.jpg"));
    {
        QNetworkDiskCache before;
        before.setCacheDirectory(folder.path());
        QNetworkCacheMetaData copy;
        copy.setUrl(url);
        copy.setSaveToDisk(true);
        copy.setExpirationDate(QDateTime::currentDateTimeUtc().addSecs(600));
        copy.setRawHeaders({{"Content-Type", "image/jpeg"}, {"Content-Length", QByteArray::number(body.size())}});
        copy.setAttributes({{QNetworkRequest::HttpStatusCodeAttribute, 200}});
        QIODevice* device = before.prepare(copy);
        ASSERT_NE(device, nullptr);
        device->write(body.left(16000));
        before.insert(device);
        ASSERT_TRUE(before.metaData(url).isValid());
    }

    net::HttpSession::installSharedCache(0, 20 << 20, folder.path());
    net::HttpSession session;
    std::optional<net::HttpResponse> got;
    session.get(url, [&](const net::HttpResponse& response) { got = response; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, probes::kWaitCeilingMs));
    EXPECT_EQ(got->body.size(), body.size());
    EXPECT_EQ(server.requestsTo(QStringLiteral("/photo.jpg")).size(), 1);
    net::SharedUrlCache::uninstall();
}

} // namespace
