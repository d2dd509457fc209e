#pragma once

#include <QAbstractNetworkCache>
#include <QString>

class QNetworkDiskCache;

namespace net {

// The process-wide URL cache as seen by one session. A QNetworkAccessManager owns the cache
// it is given, so sessions cannot share one QNetworkDiskCache directly: each gets one of these
// front objects, and all of them forward to the single disk cache installed by install().
// Before install() (and after uninstall()) a front stores nothing and finds nothing.
//
// Only GET replies end up here: Qt's HTTP stack never stores a POST reply, so for POST every
// cache policy behaves as "load from the network". There is no memory tier either. The disk
// cache keeps only copies the disk took whole (see CheckedDiskCache).
class SharedUrlCache : public QAbstractNetworkCache {
    Q_OBJECT
public:
    explicit SharedUrlCache(QObject* parent = nullptr);

    static void install(qint64 diskBytes, const QString& dir);
    static void uninstall();
    static QNetworkDiskCache* disk();

    QNetworkCacheMetaData metaData(const QUrl& url) override;
    void updateMetaData(const QNetworkCacheMetaData& metaData) override;
    QIODevice* data(const QUrl& url) override;
    bool remove(const QUrl& url) override;
    qint64 cacheSize() const override;
    QIODevice* prepare(const QNetworkCacheMetaData& metaData) override;
    void insert(QIODevice* device) override;

public slots:
    void clear() override;
};

} // namespace net
