#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

namespace net {

// One running copy of the program per user: a second start hands its message (a deep link) to
// the first over a local socket that only the same user can open, and exits.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    explicit InstanceChannel(QString name, QObject* parent = nullptr);
    ~InstanceChannel() override;

    // True when a running copy took the message.
    bool sendToRunning(const QString& message, int timeoutMs = 1000) const;
    // Listens for messages of later copies. False when the name cannot be taken.
    bool listen(std::function<void(const QString& message)> onMessage);

    // The per-user channel name for `application`.
    static QString nameFor(const QString& application);

private:
    QString m_name;
    QLocalServer* m_server = nullptr;
    std::function<void(const QString&)> m_onMessage;
};

} // namespace net
