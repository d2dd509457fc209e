#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

namespace net {

// One running copy of the program per user and profile: a second start hands its message (a
// deep link, which carries a session token) to the first over a local socket, and exits.
//
// The socket lives in a folder only this user can enter: $XDG_RUNTIME_DIR, or else a folder of
// our own in the user's cache folder ("<cache>/<application>/sockets"), created with mode 0700 and checked to be ours (owner,
// mode, no symbolic link) before each use. Before sending, the socket file and the peer at the
// other end must both belong to this user; anything else is refused, never written to.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    // `path` is the socket's full path, as made by pathFor().
    explicit InstanceChannel(QString path, QObject* parent = nullptr);
    ~InstanceChannel() override;

    // True when a running copy of this user took the message.
    bool sendToRunning(const QString& message, int timeoutMs = 1000) const;
    // Listens for messages of later copies. False, with errorString() saying why, when the
    // socket cannot be taken (its folder is unsafe, or a running copy answers on it).
    bool listen(std::function<void(const QString& message)> onMessage);
    QString errorString() const { return m_error; }
    QString path() const { return m_path; }

    // The socket path for `application` and a profile (the data folder, the server, ...): two
    // profiles never share a socket. Empty when no safe folder can be had.
    static QString pathFor(const QString& application, const QString& profile);
    // The folder the sockets go in, created and checked; empty when it is not safe to use.
    static QString socketFolder(const QString& application);

private:
    QString m_path;
    QString m_error;
    QLocalServer* m_server = nullptr;
    std::function<void(const QString&)> m_onMessage;
};

} // namespace net
