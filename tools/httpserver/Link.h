#pragma once

// The byte stream of one accepted connection, as the connection that reads and answers it sees
// it: plain (PlainLink) or TLS (TlsLink).

#include <QObject>

#include <functional>

namespace support {

// The property of a connection's QTcpSocket that holds its replies on their way
// (repliesOnTheWay()).
inline constexpr char kRepliesOnTheWayProperty[] = "supportRepliesOnTheWay";

class Link : public QObject {
public:
    using QObject::QObject;

    // Bytes can be read, or the peer has finished sending (peerFinished()).
    std::function<void()> onReadable;
    // The system took some of what was written.
    std::function<void()> onWritten;
    // The connection is closed: by the peer, by a failure, or after finish(), abort() or
    // reset(). Called once, never from within a call into the link; nothing is read or written
    // after it.
    std::function<void()> onGone;

    // Up to `most` bytes the peer sent; 0 when none are there now.
    virtual qint64 read(char* data, qint64 most) = 0;
    // The peer has shut its sending side: it reads on, and sends nothing more.
    virtual bool peerFinished() const = 0;
    // Whether to be told of bytes to read: a connection that will not read them now says so,
    // and the peer is held back by the system's buffers.
    virtual void setReading(bool reading) = 0;

    virtual void write(const char* data, qint64 size) = 0;
    // Calls onWritten once the system can take more, even when it has taken everything written
    // so far: a writer that stopped to let others have their turn goes on from there.
    virtual void awaitWritable() {}
    // Bytes written and not yet taken by the system.
    virtual qint64 unsent() const = 0;
    // A count that grows whenever the system takes some of what was written.
    virtual qint64 taken() const = 0;
    // What the connection holds back for the peer besides unsent(): its replies on their way.
    virtual void setRepliesOnTheWay(qint64 bytes) { Q_UNUSED(bytes); }
    // The most the connection hands over ahead of what the system has taken (HttpConnection).
    virtual qint64 writeWindow() const { return 256 * 1024; }

    // Closes once everything written is sent, after the peer has been told that nothing more
    // comes; what the peer still sends meanwhile is read and dropped, for a short while.
    virtual void finish() = 0;
    // Closes at once; what is unsent is dropped.
    virtual void abort() = 0;
    // Closes at once and drops what the system holds too: the peer sees a reset.
    virtual void reset() = 0;
};

} // namespace support
