#include "platform/net/CheckedDiskCache.h"

#include <QIODevice>
#include <QNetworkRequest>

#include <memory>

namespace net {

namespace {

// Set on every copy stored through this cache: one without it was stored unchecked.
constexpr auto kChecked = QNetworkRequest::User;

// What Qt writes of a copy, handed on to the disk cache's own device and counted. A child of
// that device: it goes when the disk cache drops the device, and says so as it goes (Qt, still
// holding it, lets go when it hears the device close).
class CountedWrite : public QIODevice {
public:
    CountedWrite(QIODevice* target, const QUrl& url)
        : QIODevice(target)
        , m_target(target)
        , m_url(url)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    ~CountedWrite() override { close(); }

    QIODevice* target() const { return m_target; }
    const QUrl& url() const { return m_url; }
    qint64 written() const { return m_written; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        m_written += size;
        return m_target->write(data, size);
    }

private:
    QIODevice* m_target;
    QUrl m_url;
    qint64 m_written = 0;
};

} // namespace

CheckedDiskCache::CheckedDiskCache(QObject* parent)
    : QNetworkDiskCache(parent)
{
}

QNetworkCacheMetaData CheckedDiskCache::metaData(const QUrl& url)
{
    QNetworkCacheMetaData held = QNetworkDiskCache::metaData(url);
    if (held.isValid() && !held.attributes().contains(kChecked)) {
        drop(url);
        return {};
    }
    return held;
}

QIODevice* CheckedDiskCache::prepare(const QNetworkCacheMetaData& metaData)
{
    QNetworkCacheMetaData marked = metaData;
    auto attributes = marked.attributes();
    attributes.insert(kChecked, true);
    marked.setAttributes(attributes);
    QIODevice* target = QNetworkDiskCache::prepare(marked);
    return target ? new CountedWrite(target, metaData.url()) : nullptr;
}

void CheckedDiskCache::insert(QIODevice* device)
{
    auto* counted = dynamic_cast<CountedWrite*>(device);
    if (!counted) {
        QNetworkDiskCache::insert(device);
        return;
    }
    const QUrl url = counted->url();
    const qint64 written = counted->written();
    // Qt drops the older copy, and stores this one unless it saw a write fail itself; the
    // counted device goes with its target.
    QNetworkDiskCache::insert(counted->target());
    // Read back whole: a text copy is kept compressed, and only its inflated length tells.
    const std::unique_ptr<QIODevice> stored(QNetworkDiskCache::data(url));
    if (stored && stored->size() != written)
        drop(url);
}

// Every copy of `url`, stored or being written (remove() takes one at a time).
void CheckedDiskCache::drop(const QUrl& url)
{
    while (QNetworkDiskCache::remove(url)) {
    }
}

} // namespace net
