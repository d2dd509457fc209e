#include "httpserver/TestServer.h"
#include "platform/net/HttpSession.h"
#include "platform/net/SharedUrlCache.h"
#include "platform/ui/ImageDownloader.h"
#include "platform/ui/ImageView.h"
#include "support/WaitProbes.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>

#include <sys/resource.h>

namespace {

QByteArray pngBytes()
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class ImageDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::ImageDownloader::shared().reset();
        server.reply("/a.png", support::TestReply{200, pngBytes(), {{"Content-Type", "image/png"}}});
        server.reply("/page", support::TestReply{200, "<html></html>", {{"Content-Type", "text/html"}}});
    }

    // Loads and waits for the completion.
    std::optional<QImage> load(ui::ImageDownloader& downloader, const QUrl& url)
    {
        std::optional<QImage> result;
        downloader.load(url, [&](const QImage& image) { result = image; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, probes::kWaitCeilingMs));
        return result;
    }

    support::TestServer server;
};

TEST_F(ImageDownloaderTest, CachesInMemoryAndOnDiskUntilReset)
{
    auto& shared = ui::ImageDownloader::shared();
    const QUrl url = server.url("/a.png");

    auto first = load(shared, url);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size(), QSize(4, 3));
    ASSERT_TRUE(load(shared, url).has_value());
    EXPECT_EQ(server.requestsTo("/a.png").size(), 1);

    ui::ImageDownloader fresh;   // empty memory, same disk folder
    EXPECT_FALSE(fresh.cachedImage(url).isNull());
    ASSERT_TRUE(load(fresh, url).has_value());
    EXPECT_EQ(server.requestsTo("/a.png").size(), 1);

    shared.reset();
    EXPECT_TRUE(shared.cachedImage(url).isNull());
    EXPECT_FALSE(QDir(shared.diskFolder()).exists());
    ASSERT_TRUE(load(shared, url).has_value());
    EXPECT_EQ(server.requestsTo("/a.png").size(), 2);
}

TEST_F(ImageDownloaderTest, RefusesOtherSchemesAndNonImages)
{
    auto& shared = ui::ImageDownloader::shared();
    for (const QUrl& url : {QUrl("file:///etc/passwd"), QUrl("ftp://127.0.0.1/a.png"), QUrl("a.png"),
                            server.url("/page"), server.url("/missing")}) {
        SCOPED_TRACE(url.toString().toStdString());
        auto image = load(shared, url);
        ASSERT_TRUE(image.has_value());
        EXPECT_TRUE(image->isNull());
    }
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(ImageDownloaderTest, ImageViewShowsOnlyItsLatestRequest)
{
    ui::ImageView view;
    view.setImageUrl(server.url("/a.png"));
    const QImage local(1, 1, QImage::Format_ARGB32);
    view.setImage(local);   // set before the download lands: it must win
    // The download lands in the cache all the same.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !ui::ImageDownloader::shared().cachedImage(server.url("/a.png")).isNull(); }, probes::kWaitCeilingMs));
    QTest::qWait(50);
    EXPECT_EQ(view.image().size(), QSize(1, 1));

    view.setImageUrl(server.url("/a.png"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.image().size() == QSize(4, 3); }, probes::kWaitCeilingMs));
}

// Holds every worker of the shared pool busy, so that work handed to it waits until let go.
class BusyPool {
public:
    BusyPool() : m_workers(QThreadPool::globalInstance()->maxThreadCount())
    {
        for (int i = 0; i < m_workers; ++i) {
            QThreadPool::globalInstance()->start([this] {
                m_started.release();
                m_letGo.acquire();
            });
        }
        m_started.acquire(m_workers);
    }
    ~BusyPool()
    {
        m_letGo.release(m_workers);
        QThreadPool::globalInstance()->waitForDone();
    }

private:
    int m_workers;
    QSemaphore m_started;
    QSemaphore m_letGo;
};

// A downloader that goes while its pictures are still being decoded, from the disk copy or from
// the reply of a session that outlives it, leaves what comes back alone: nothing of it is
// touched afterwards, and nobody is called.
TEST_F(ImageDownloaderTest, ADownloaderGoneMidDecodeTouchesNothingAfterwards)
{
    net::HttpSession session;
    const QUrl onDisk = server.url("/a.png");
    ASSERT_TRUE(load(ui::ImageDownloader::shared(), onDisk).has_value());   // now on disk too
    server.reply("/b.png", support::TestReply{200, pngBytes(), {{"Content-Type", "image/png"}}});
    server.setDelay("/b.png", 100);
    int called = 0;

    {
        auto pool = std::make_unique<BusyPool>();
        ui::ImageDownloader doomed;
        doomed.load(onDisk, [&](const QImage&) { ++called; });
        // the disk copy waits for a worker; the downloader goes first
    }
    QTest::qWait(50);

    {
        std::unique_ptr<BusyPool> pool;
        {
            ui::ImageDownloader doomed;
            doomed.setSession(&session);
            doomed.load(server.url("/b.png"), [&](const QImage&) { ++called; });
            ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requestsTo("/b.png").isEmpty(); }, probes::kWaitCeilingMs));
            pool = std::make_unique<BusyPool>();
            ASSERT_TRUE(probes::waitForReplies(session));   // its decode waits for a worker
        }
    }
    QTest::qWait(50);
    EXPECT_EQ(called, 0);
}

// Every file this process writes is held to `bytes` while it lives (a write past it fails with
// EFBIG, as on a full disk, instead of ending the process).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit held = m_before;
        held.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &held), 0);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_before); }

private:
    rlimit m_before{};
};

// The shared cache could not keep a picture whole (here past a file size limit; a full disk cuts
// it the same way): the next load fetches it again, and what the downloader shows and keeps is
// the whole picture, never the few kilobytes the disk took.
TEST_F(ImageDownloaderTest, APictureTheDiskCutShortIsNeitherShownNorKept)
{
    QImage noise(140, 140, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, QRandomGenerator::global()->generate());
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    noise.save(&buffer, "JPEG", 90);
    constexpr rlim_t limit = 16 * 1024;
    // Larger than the limit, and small enough to be written to the cache in one piece.
    ASSERT_GT(jpeg.size(), qsizetype(limit + 1024));
    ASSERT_LT(jpeg.size(), 30 * 1024);
    const QImage whole = QImage::fromData(jpeg);
    server.reply("/cut.jpg", support::TestReply{200, jpeg, {{"Content-Type", "image/jpeg"}, {"Cache-Control", "max-age=600"}}});
    const QUrl url = server.url("/cut.jpg");
    QTemporaryDir cache;
    net::HttpSession::installSharedCache(0, 20 << 20, cache.path());

    std::vector<std::optional<QImage>> loaded;
    {
        const FileSizeLimit held(limit);
        for (int i = 0; i < 2; ++i) {
            ui::ImageDownloader fresh;   // nothing in memory: the disk folder, then the network
            loaded.push_back(load(fresh, url));
        }
    }
    net::SharedUrlCache::uninstall();

    for (const auto& image : loaded) {
        ASSERT_TRUE(image.has_value());
        EXPECT_TRUE(*image == whole);
    }
    EXPECT_EQ(server.requestsTo("/cut.jpg").size(), 2);
    for (const QFileInfo& kept : QDir(ui::ImageDownloader::shared().diskFolder()).entryInfoList(QDir::Files)) {
        QFile file(kept.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll() == jpeg) << kept.size() << " bytes kept of " << jpeg.size();
    }
}

} // namespace
