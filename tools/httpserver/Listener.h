#pragma once

// The listening socket of a stand-in server on 127.0.0.1. It hands over each connection it
// accepts as its descriptor, and takes none from the system's queue while its server has no room:
// a connection taken holds a descriptor whether it is served or refused, so a burst taken whole
// could use up the process's descriptors (and a listener that cannot accept would spin).

#include <QObject>
#include <QTimer>

#include <functional>

class QSocketNotifier;

namespace support {

class Listener : public QObject {
public:
    // `accept` takes each accepted descriptor (non-blocking, closed on exec); `room` says whether
    // another may be taken now.
    Listener(std::function<void(int descriptor)> accept, std::function<bool()> room, QObject* parent = nullptr);
    ~Listener() override;

    // Listens on `port` of 127.0.0.1 (0: an ephemeral one), with a queue of `backlog`; false when
    // the port cannot be had.
    bool listen(quint16 port, int backlog);
    quint16 port() const { return m_port; }
    // Takes connections again if room() allows: called when some went.
    void resume();

private:
    void acceptWhileRoom();

    std::function<void(int)> m_accept;
    std::function<bool()> m_room;
    int m_fd = -1;
    quint16 m_port = 0;
    QSocketNotifier* m_notifier = nullptr;
    QTimer m_retry;   // after the process ran out of descriptors
};

} // namespace support
