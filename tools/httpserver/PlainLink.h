#pragma once

// A plain TCP connection on its descriptor, read and written with the system's own calls. Unlike
// a QTcpSocket, it lets the peer finish sending and still read: a client that shuts its sending
// side after its request is answered, and the connection closes once it has its replies.

#include "httpserver/Link.h"

#include <QByteArray>
#include <QTimer>

class QSocketNotifier;

namespace support {

class PlainLink final : public Link {
public:
    // Takes the descriptor of an accepted connection (it closes it).
    PlainLink(int descriptor, QObject* parent = nullptr);
    ~PlainLink() override;

    qint64 read(char* data, qint64 most) override;
    bool peerFinished() const override { return m_peerFinished; }
    void setReading(bool reading) override;
    void write(const char* data, qint64 size) override;
    void awaitWritable() override;
    qint64 unsent() const override { return m_out.size() - m_outAt; }
    qint64 taken() const override { return m_taken; }
    void finish() override;
    void abort() override;
    void reset() override;

private:
    void readable();
    void writable();
    void shutDown();
    void drain();
    void close(bool reset);

    int m_fd = -1;
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
    QByteArray m_out;              // written, not yet taken by the system
    qsizetype m_outAt = 0;         // of it, sent already
    qint64 m_taken = 0;
    qint64 m_drained = 0;
    QTimer m_linger;               // how long a finished connection is drained before it closes
    bool m_peerFinished = false;
    bool m_finishing = false;
    bool m_draining = false;
};

} // namespace support
