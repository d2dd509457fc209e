#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>

namespace net {

// A request's body as Qt reads it to send it, made of pieces that are sent one after another
// (a multipart body's boundaries and headers around the caller's data, which is not copied).
//
// Qt sends a request again, on a fresh connection, when the connection it went out on closes
// before any reply, provided it can rewind the body. The peer may well have acted on the first
// copy (filed a form, stored a photo), so this body does not rewind once Qt has read it whole:
// Qt then fails the request instead of repeating it. Before that no peer can have received the
// whole request (a kept-alive connection that was closing as a long upload began), and sending it
// again is safe. The one other rewind that is wanted, for a redirect that keeps the body, is
// allowed beforehand.
//
// Random access and of known size, so that Qt streams it as it is (a sequential device would be
// copied whole into a buffer of Qt's first, and that buffer rewinds at will).
class RequestBody : public QIODevice {
    Q_OBJECT
public:
    explicit RequestBody(QList<QByteArray> pieces, QObject* parent = nullptr);

    // The next rewind succeeds: Qt is to send the body again, along a redirect.
    void allowRewind() { m_mayRewind = true; }

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size; }
    bool seek(qint64 position) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    QList<QByteArray> m_pieces;
    qint64 m_size = 0;
    bool m_mayRewind = false;
};

} // namespace net
