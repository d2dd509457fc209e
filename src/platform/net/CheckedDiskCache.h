#pragma once

#include <QNetworkDiskCache>

namespace net {

// Qt's disk cache, keeping only copies the disk took whole. Qt's own keeps a copy whose write a
// full disk or a file size limit cut short, and later serves it as the whole reply: a picture
// cut to its first kilobytes, or a text copy that no longer inflates, whose reply never
// finishes. Here what is written of each copy is counted, and once Qt has stored the copy it is
// read back and measured: one of another length than what was written is dropped (the copy it
// replaced is gone already), so that the next request goes to the network. A copy found on disk
// that was not stored this way (by an earlier build) is dropped on sight.
class CheckedDiskCache : public QNetworkDiskCache {
    Q_OBJECT
public:
    explicit CheckedDiskCache(QObject* parent = nullptr);

    QNetworkCacheMetaData metaData(const QUrl& url) override;
    QIODevice* prepare(const QNetworkCacheMetaData& metaData) override;
    void insert(QIODevice* device) override;

private:
    void drop(const QUrl& url);
};

} // namespace net
