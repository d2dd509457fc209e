#include "platform/net/SharedUrlCache.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QIODevice>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QPointer>

namespace net {

namespace {

// Parented to the application so that it goes with it; the QPointer notices that.
QPointer<QNetworkDiskCache>& diskCache()
{
    static QPointer<QNetworkDiskCache> cache;
    return cache;
}

QByteArray headerValue(const QNetworkCacheMetaData::RawHeaderList& headers, const QByteArray& name)
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// The time a reply stops being fresh: now plus its max-age, else its Expires date; none (never
// fresh) when it gives neither.
QDateTime expiry(const QNetworkCacheMetaData::RawHeaderList& headers)
{
    for (QByteArray directive : headerValue(headers, "cache-control").split(',')) {
        directive = directive.trimmed().toLower();
        if (directive.startsWith("max-age=")) {
            bool ok = false;
            const qint64 seconds = directive.mid(8).toLongLong(&ok);
            if (ok)
                return QDateTime::currentDateTimeUtc().addSecs(seconds);
        }
    }
    return QDateTime::fromString(QString::fromLatin1(headerValue(headers, "expires")), Qt::RFC2822Date);
}

} // namespace

SharedUrlCache::SharedUrlCache(QObject* parent)
    : QAbstractNetworkCache(parent)
{
}

void SharedUrlCache::install(qint64 diskBytes, const QString& dir)
{
    uninstall();
    auto* cache = new QNetworkDiskCache(QCoreApplication::instance());
    cache->setCacheDirectory(dir);
    cache->setMaximumCacheSize(diskBytes);
    diskCache() = cache;
}

void SharedUrlCache::uninstall()
{
    delete diskCache().data();
    diskCache() = nullptr;
}

QNetworkDiskCache* SharedUrlCache::disk()
{
    return diskCache().data();
}

bool SharedUrlCache::holds(const QUrl& url)
{
    auto* d = disk();
    return d && d->metaData(url).isValid();
}

bool SharedUrlCache::holdsFresh(const QUrl& url)
{
    auto* d = disk();
    if (!d)
        return false;
    const QNetworkCacheMetaData held = d->metaData(url);
    const QByteArray control = headerValue(held.rawHeaders(), "cache-control").toLower();
    if (!held.isValid() || control.contains("no-cache") || control.contains("must-revalidate"))
        return false;
    return held.expirationDate().isValid() && held.expirationDate() > QDateTime::currentDateTimeUtc();
}

void SharedUrlCache::store(const QUrl& url, const QByteArray& reasonPhrase,
                           const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body)
{
    auto* d = disk();
    if (!d || headerValue(headers, "cache-control").toLower().contains("no-store"))
        return;
    // The body is kept as it was handed over, already inflated and whole: the headers that
    // describe it on the wire do not go with it.
    QNetworkCacheMetaData::RawHeaderList kept;
    for (const auto& header : headers) {
        const QByteArray name = header.first.toLower();
        if (name != "content-encoding" && name != "content-length" && name != "transfer-encoding"
            && name != "connection" && name != "keep-alive")
            kept.append(header);
    }
    QNetworkCacheMetaData entry;
    entry.setUrl(url);
    entry.setRawHeaders(kept);
    entry.setExpirationDate(expiry(kept));
    entry.setLastModified(QDateTime::fromString(QString::fromLatin1(headerValue(kept, "last-modified")),
                                                Qt::RFC2822Date));
    entry.setSaveToDisk(true);
    entry.setAttributes({{QNetworkRequest::HttpStatusCodeAttribute, 200},
                         {QNetworkRequest::HttpReasonPhraseAttribute, reasonPhrase}});
    QIODevice* device = d->prepare(entry);
    if (!device)
        return;
    device->write(body);
    d->insert(device);
}

QNetworkCacheMetaData SharedUrlCache::metaData(const QUrl& url)
{
    auto* d = disk();
    return d ? d->metaData(url) : QNetworkCacheMetaData();
}

void SharedUrlCache::updateMetaData(const QNetworkCacheMetaData& metaData)
{
    if (auto* d = disk())
        d->updateMetaData(metaData);
}

QIODevice* SharedUrlCache::data(const QUrl& url)
{
    auto* d = disk();
    return d ? d->data(url) : nullptr;
}

bool SharedUrlCache::remove(const QUrl& url)
{
    auto* d = disk();
    return d ? d->remove(url) : false;
}

qint64 SharedUrlCache::cacheSize() const
{
    auto* d = disk();
    return d ? d->cacheSize() : 0;
}

QIODevice* SharedUrlCache::prepare(const QNetworkCacheMetaData& metaData)
{
    auto* d = disk();
    return d ? d->prepare(metaData) : nullptr;
}

void SharedUrlCache::insert(QIODevice* device)
{
    // The device came from prepare() of the same disk cache: install() runs at launch, before
    // any transfer, so the cache is not replaced while a reply is being stored.
    if (auto* d = disk())
        d->insert(device);
}

void SharedUrlCache::clear()
{
    if (auto* d = disk())
        d->clear();
}

} // namespace net
