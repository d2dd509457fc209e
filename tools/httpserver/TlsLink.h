#pragma once

// A TLS connection, through QSslSocket. The socket closes as soon as the peer stops sending, so a
// peer that shuts its sending side early loses the replies not yet written (a plain connection
// keeps them: PlainLink).

#include "httpserver/Link.h"

class QSslConfiguration;
class QSslSocket;

namespace support {

class TlsLink final : public Link {
public:
    // Takes the descriptor of an accepted connection and starts the server's side of the
    // handshake with `configuration`.
    TlsLink(int descriptor, const QSslConfiguration& configuration, QObject* parent = nullptr);

    qint64 read(char* data, qint64 most) override;
    bool peerFinished() const override { return false; }
    void setReading(bool) override {}   // the socket's bounded buffer holds the peer back
    void write(const char* data, qint64 size) override;
    qint64 unsent() const override;
    qint64 taken() const override { return m_taken; }
    void setRepliesOnTheWay(qint64 bytes) override;
    qint64 writeWindow() const override;
    void finish() override;
    void abort() override;
    void reset() override;

private:
    void gone();

    QSslSocket* m_socket = nullptr;
    qint64 m_taken = 0;
    bool m_gone = false;
};

} // namespace support
