#include "app/widgets/PhotoAttachment.h"
#include "httpserver/TestServer.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ObjectCache.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/SharedFile.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageDownloader.h"
#include "support/WaitProbes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/resource.h>

// Every store of the user's data, writing into a process held to a small file size, as a full
// disk or a size limit holds it: the new bytes do not fit, the old file must stay whole, nothing
// the write began may be left beside it, and the store must hear of the failure.
namespace {

// Held to this many bytes per file; every old content fits, every new one does not (and each
// is small enough that a buffered writer would keep it in memory until its very last step).
constexpr rlim_t kFileSizeLimit = 2048;
const QByteArray kStoreVariable = "OA_REFUSED_WRITE_STORE";
const QByteArray kFolderVariable = "OA_REFUSED_WRITE_FOLDER";

QString text(int length)
{
    return QString(length, u'x');
}

QImage noise(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    auto* random = QRandomGenerator::global();
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, random->generate());
    return image;
}

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// What the console said of the store's failure, where the console is how it tells.
class Console {
public:
    Console() { platform::log::setSink([this](const QString& line) { m_lines << line; }); }
    ~Console() { platform::log::setSink({}); }
    bool warned(const QString& about) const
    {
        for (const QString& line : m_lines)
            if (line.contains(about))
                return true;
        return false;
    }

private:
    QStringList m_lines;
};

// The photo of one attachment in the child, kept to its end (which would remove it).
app::PhotoAttachment& attachment()
{
    static auto* attachment = new app::PhotoAttachment;
    return *attachment;
}

// One store: its old content written with room (giving the folder the store writes in), then a
// new content that does not fit (true when the store reported the failure).
struct Store {
    const char* name;
    std::function<QString(const QString& dir)> writeOld;
    std::function<bool(const QString& dir)> writeNewReportsFailure;
};

void PrintTo(const Store& store, std::ostream* out)
{
    *out << store.name;
}

const std::vector<Store>& stores()
{
    static const std::vector<Store> table = {
        {"SharedFile",
         [](const QString& dir) {
             EXPECT_TRUE(platform::SharedFile(dir + QStringLiteral("/padlocks.json")).update(1 << 20, [](const auto&) {
                 return std::optional<QByteArray>("{\"padlocksHeardOpen\": {\"LOCK-SAVED\": [\"P\"]}}");
             }));
             return dir;
         },
         [](const QString& dir) {
             return !platform::SharedFile(dir + QStringLiteral("/padlocks.json")).update(1 << 20, [](const auto&) {
                 return std::optional<QByteArray>(QByteArray(8000, ' ') + "{}");
             });
         }},
        {"UserDefaults",
         [](const QString& dir) {
             platform::UserDefaults::setStandardFilePath(dir + QStringLiteral("/session.json"));
             platform::UserDefaults::standard().setString(QStringLiteral("username"), QStringLiteral("张三"));
             return dir;
         },
         [](const QString& dir) {
             const Console console;
             const QString path = dir + QStringLiteral("/session.json");
             platform::UserDefaults::setStandardFilePath(path);
             platform::UserDefaults::standard().setString(QStringLiteral("username"), text(8000));
             return console.warned(path);
         }},
        {"KeyedArchive",
         [](const QString& dir) {
             EXPECT_TRUE(platform::keyedarchive::writeFile(dir + QStringLiteral("/changyong.archive"), QStringLiteral("root"),
                                                           platform::ArchiveValue::text(QStringLiteral("张三"))));
             return dir;
         },
         [](const QString& dir) {
             return !platform::keyedarchive::writeFile(dir + QStringLiteral("/changyong.archive"), QStringLiteral("root"),
                                                       platform::ArchiveValue::text(text(8000)));
         }},
        {"FileSecretStore",
         [](const QString& dir) {
             EXPECT_TRUE(platform::FileSecretStore(dir + QStringLiteral("/secrets.json")).write(QStringLiteral("token"), QStringLiteral("t-1")));
             return dir;
         },
         [](const QString& dir) {
             return !platform::FileSecretStore(dir + QStringLiteral("/secrets.json")).write(QStringLiteral("token"), text(8000));
         }},
        {"ObjectCache",
         [](const QString& dir) {
             platform::ObjectCache::setRootDirectory(dir);
             EXPECT_TRUE(platform::ObjectCache::open(QStringLiteral("replies"))->setData("[1]", QStringLiteral("k")));
             return dir + QStringLiteral("/replies");
         },
         [](const QString& dir) {
             platform::ObjectCache::setRootDirectory(dir);
             return !platform::ObjectCache::open(QStringLiteral("replies"))->setData("[" + QByteArray(8000, '1') + "]",
                                                                                    QStringLiteral("k"));
         }},
        {"PhotoAttachment",
         // One attachment keeps one file: its second photo replaces its first.
         [](const QString& dir) {
             attachment().setFolder(dir);
             EXPECT_TRUE(attachment().store(app::OrientedImage{noise(4)}));
             return dir;
         },
         [](const QString&) { return !attachment().store(app::OrientedImage{noise(96)}); }},
        {"ImageDownloader",
         // A picture the cache could not keep whole is not kept at all: there is no old one.
         [](const QString&) { return ui::ImageDownloader().diskFolder(); },
         [](const QString&) {
             const Console console;
             support::TestServer server;
             server.reply(QStringLiteral("/p.png"), support::TestReply{200, png(noise(40)), {{"Content-Type", "image/png"}}});
             ui::ImageDownloader downloader;
             std::optional<QImage> loaded;
             downloader.load(server.url(QStringLiteral("/p.png")), [&](const QImage& image) { loaded = image; });
             EXPECT_TRUE(QTest::qWaitFor([&] { return loaded.has_value(); }, probes::kWaitCeilingMs));
             EXPECT_FALSE(loaded.value_or(QImage()).isNull()) << "the picture itself is shown all the same";
             return console.warned(QStringLiteral("picture not kept"));
         }},
    };
    return table;
}

// Every file under `folder`, with its bytes.
QMap<QString, QByteArray> filesIn(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files.insert(path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

class RefusedWrite : public testing::TestWithParam<Store> {};

TEST_P(RefusedWrite, LeavesTheOldFileWholeAndIsReported)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kStoreVariable), QString::fromLatin1(GetParam().name));
    environment.insert(QString::fromLatin1(kFolderVariable), home.path());
    // The child's own folders (its cache among them) under this test's folder.
    environment.insert(QStringLiteral("HOME"), home.path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setChildProcessModifier([] {
        // Past the limit a write fails with EFBIG instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kFileSizeLimit, kFileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=RefusedWriteChild.*"), QStringLiteral("--gtest_brief=1")});
    ASSERT_TRUE(child.waitForFinished(120'000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryStore, RefusedWrite, testing::ValuesIn(stores()),
                         [](const testing::TestParamInfo<Store>& info) { return std::string(info.param.name); });

// The child's side of the cases above: runs only in a process started by one of them.
TEST(RefusedWriteChild, OneStore)
{
    const QByteArray name = qgetenv(kStoreVariable.constData());
    if (name.isEmpty())
        GTEST_SKIP() << "runs in a child of RefusedWrite only";
    const QString dir = qEnvironmentVariable(kFolderVariable.constData());
    const auto store = std::find_if(stores().begin(), stores().end(), [&](const Store& s) { return name == s.name; });
    ASSERT_NE(store, stores().end());

    const QString folder = store->writeOld(dir);
    ASSERT_FALSE(testing::Test::HasFailure());
    const QMap<QString, QByteArray> before = filesIn(folder);
    EXPECT_TRUE(store->writeNewReportsFailure(dir)) << "the failure went unheard";
    EXPECT_EQ(filesIn(folder), before) << "the old file changed or the write left something beside it";
}

} // namespace
