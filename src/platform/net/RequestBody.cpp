#include "platform/net/RequestBody.h"

#include <algorithm>
#include <cstring>

namespace net {

RequestBody::RequestBody(QList<QByteArray> pieces, QObject* parent)
    : QIODevice(parent)
    , m_pieces(std::move(pieces))
{
    for (const QByteArray& piece : m_pieces)
        m_size += piece.size();
    // Unbuffered: Qt copies what it reads into its own chunks already; a buffer here would copy
    // every byte once more.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool RequestBody::seek(qint64 position)
{
    if (position < 0 || position > m_size)
        return false;
    // Once read whole it may have reached the peer whole. A body of nothing counts as read whole
    // from the start: Qt never reads it, and still rewinds it before sending it again.
    if (pos() >= m_size && !m_mayRewind)
        return false;
    m_mayRewind = false;
    return QIODevice::seek(position);
}

qint64 RequestBody::readData(char* data, qint64 maxSize)
{
    qint64 skip = pos();
    qint64 copied = 0;
    for (const QByteArray& piece : m_pieces) {
        if (copied == maxSize)
            break;
        if (skip >= piece.size()) {
            skip -= piece.size();
            continue;
        }
        const qint64 n = std::min<qint64>(piece.size() - skip, maxSize - copied);
        std::memcpy(data + copied, piece.constData() + skip, size_t(n));
        copied += n;
        skip = 0;
    }
    return copied;
}

qint64 RequestBody::writeData(const char*, qint64)
{
    return -1;
}

} // namespace net
