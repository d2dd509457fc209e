/*
 * Loads http and https images through three tiers: a memory cache bounded in kilobytes, a disk
 * folder keyed by the SHA-256 of the address, and the network. Concurrent loads of one address
 * queue under its key and share one fetch; finish() hands the result to every waiter whose context
 * is still alive. A generation counter bumped by reset() stops work started before it from filling
 * the caches, and m_lifetime drops callbacks once the downloader is gone.
 */
#include "platform/ui/ImageDownloader.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Background.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/net/HttpSession.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThreadPool>
#include <QUuid>

namespace ui {

namespace {

constexpr int kMemoryCostKilobytes = 64 * 1024;

QString keyFor(const QUrl& url)
{
    return url.toString(QUrl::FullyEncoded);
}

int costOf(const QImage& image)
{
    // QCache costs are kilobytes here, so the 64 MB limit counts decoded bytes: a 1000 by 1000
    // ARGB image costs 3906; anything under a kilobyte still costs 1.
    return std::max<int>(1, static_cast<int>(image.sizeInBytes() / 1024));
}

} // namespace

ImageDownloader& ImageDownloader::shared()
{
    static ImageDownloader downloader;
    return downloader;
}

ImageDownloader::ImageDownloader()
{
    m_memory.setMaxCost(kMemoryCostKilobytes);
}

ImageDownloader::~ImageDownloader()
{
    // Only a session created by session() is deleted; one given through setSession stays with the
    // caller.
    if (m_ownsSession)
        delete m_session;
}

bool ImageDownloader::isAllowed(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString ImageDownloader::diskFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
}

QString ImageDownloader::diskPath(const QUrl& url) const
{
    const QByteArray hash =
        QCryptographicHash::hash(keyFor(url).toUtf8(), QCryptographicHash::Sha256).toHex();
    return diskFolder() + QLatin1Char('/') + QString::fromLatin1(hash);
}

void ImageDownloader::setSession(net::HttpSession* session)
{
    if (m_ownsSession)
        delete m_session;
    m_session = session;
    m_ownsSession = false;
}

net::HttpSession& ImageDownloader::session()
{
    if (!m_session) {
        // Created on first use, so the time-out applies only to the downloader's own session.
        m_session = new net::HttpSession;
        m_session->setTimeout(timeoutSeconds);
        m_ownsSession = true;
    }
    return *m_session;
}

QImage ImageDownloader::cachedImage(const QUrl& url)
{
    if (!isAllowed(url))
        return {};
    const QString key = keyFor(url);
    if (const QImage* image = m_memory.object(key))
        return *image;
    QImage image;
    if (QFile file(diskPath(url)); file.open(QIODevice::ReadOnly))
        image.loadFromData(file.readAll());
    // A disk hit is put into memory, so the next call skips the file read.
    if (!image.isNull())
        m_memory.insert(key, new QImage(image), costOf(image));
    return image;
}

void ImageDownloader::load(const QUrl& url, Completion done, QObject* context)
{
    Waiter waiter{std::move(done), context != nullptr, context};
    if (!isAllowed(url)) {
        // Even a refused address is answered later on the main queue, never inside load(); a
        // waiter whose context has been destroyed is skipped.
        platform::MainQueue::main().runAsync([waiter] {
            if (waiter.done && (!waiter.hasContext || waiter.context))
                waiter.done({});
        });
        return;
    }
    const QString key = keyFor(url);
    if (const QImage* image = m_memory.object(key)) {
        platform::MainQueue::main().runAsync([waiter, cached = *image] {
            if (waiter.done && (!waiter.hasContext || waiter.context))
                waiter.done(cached);
        });
        return;
    }
    // operator[] creates the list on the first request for a key; a second request for it finds
    // the list non-empty and only waits.
    auto& waiting = m_waiting[key];
    waiting.push_back(std::move(waiter));
    if (waiting.size() > 1)
        return;   // the same address is already on its way

    // A photo of many megapixels takes a good part of a second to decode: the disk copy and the
    // reply are decoded off the main thread. What comes back after the downloader has gone is
    // dropped with it.
    const int generation = m_generation;
    const QString path = diskPath(url);
    platform::inBackground(&m_lifetime, [path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QImage::fromData(file.readAll()) : QImage();
    },
                           [this, url, key, path, generation](QImage image) {
        if (!image.isNull()) {
            // A disk image still reaches the waiters after a reset, but is not put into memory
            // when its generation is stale.
            if (generation == m_generation)
                m_memory.insert(key, new QImage(image), costOf(image));
            finish(key, image);
            return;
        }
        session().get(url, platform::bound(&m_lifetime, [this, key, path, generation](const net::HttpResponse& response) {
            if (response.transportError)
                platform::log::warning(QStringLiteral("picture not loaded: ") + response.errorString);
            // A transport error decodes an empty body, which gives a null image, so the waiters
            // still get their one call.
            const QByteArray body = response.transportError ? QByteArray() : response.body;
            platform::inBackground(&m_lifetime, [body] { return QImage::fromData(body); },
                                   [this, key, path, generation, body](QImage image) {
                if (!image.isNull() && generation == m_generation) {
                    m_memory.insert(key, new QImage(image), costOf(image));
                    // A copy cut short would show as a broken picture at every later start: none
                    // is kept then, and the picture is fetched again next time.
                    platform::AtomicFile file(path);
                    // Written only when the body decoded to an image and no reset happened
                    // meanwhile, so a body that is not an image is not kept on disk.
                    if (!file.write(body))
                        platform::log::warning(QStringLiteral("picture not kept on disk: ") + file.errorString());
                }
                finish(key, image);
            });
        }));
    });
}

void ImageDownloader::finish(const QString& key, const QImage& image)
{
    // extract removes the whole queue before calling out, so a completion that calls load() for
    // the same address starts a new fetch instead of joining this list.
    auto node = m_waiting.extract(key);
    if (node.empty())
        return;
    for (const Waiter& waiter : node.mapped()) {
        if (waiter.done && (!waiter.hasContext || waiter.context))
            waiter.done(image);
    }
}

void ImageDownloader::reset()
{
    ++m_generation;
    m_memory.clear();
    // The folder is moved aside at once and emptied on a worker thread: a large cache never
    // holds up the window. A failed move falls back to removing it here.
    const QString folder = diskFolder();
    if (!QDir(folder).exists())
        return;
    // A random suffix keeps one reset's folder from colliding with an earlier one still being
    // emptied.
    const QString aside = folder + QStringLiteral(".old-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!QDir().rename(folder, aside)) {
        QDir(folder).removeRecursively();
        return;
    }
    QThreadPool::globalInstance()->start([aside] { QDir(aside).removeRecursively(); });
}

} // namespace ui
