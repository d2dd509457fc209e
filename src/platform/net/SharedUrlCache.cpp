#include "platform/net/SharedUrlCache.h"

#include "platform/net/CheckedDiskCache.h"

#include <QCoreApplication>
#include <QNetworkDiskCache>
#include <QPointer>

namespace net {

namespace {

// Parented to the application so that it goes with it; the QPointer notices that.
QPointer<QNetworkDiskCache>& diskCache()
{
    static QPointer<QNetworkDiskCache> cache;
    return cache;
}

} // namespace

SharedUrlCache::SharedUrlCache(QObject* parent)
    : QAbstractNetworkCache(parent)
{
}

void SharedUrlCache::install(qint64 diskBytes, const QString& dir)
{
    uninstall();
    auto* cache = new CheckedDiskCache(QCoreApplication::instance());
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
