#pragma once

// One connection of the stand-in server. It reads the connection's requests as their bytes come
// (RequestReader), has the server answer each one (ServerShared::serve), and writes the replies
// in the order of their requests. The limits and timers of ServerLimits are kept here, by the
// same code that reads and writes:
//  - a request the reader cannot read one way gets 400, one past a size limit 413, one that
//    expects what the server cannot do 417, after the replies to the requests before it; then
//    the connection closes, and nothing more is read;
//  - a request whose client waits to be told to send its body gets "100 Continue" once its head
//    is read, in its turn among the replies;
//  - a request that asks to close (a `close` option in Connection, or HTTP/1.0 without
//    keep-alive) gets its reply, then the connection closes; nothing after it is read;
//  - a client that shuts its sending side after its requests gets their replies, then the close;
//  - while the connection is owed past its bound, or all are owed past theirs, none of its
//    further requests is read: the client, holding them, is held back by the system's buffers;
//    past the total, a connection owed nothing is still served within a small allowance (a
//    request of a small body, answered with a small reply or a buffer already held), as long as
//    the allowances taken together stay within their own bound; one past either is refused
//    (503) at once, at its head (before any "100 Continue"), or before its reply is built when
//    its handler can tell that reply's size;
//  - a body announced at its head that would take the requests being read past their total is
//    refused then (503), before any "100 Continue".
//    A reply is written in pieces as the client takes them, so that what waits in memory for a
//    slow client is the reply itself (shared with whoever holds it), not copies of it; the total
//    counts a body many connections hold once, at its size.
// It owns its link and deletes itself once the link is gone.

#include "httpserver/Link.h"
#include "httpserver/RequestReader.h"
#include "httpserver/ServerLimits.h"

#include <QByteArray>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

namespace support {

class HttpConnection;

// What the connections of one server share: its limits, the totals they are kept against, the
// server's answer to each request and its refusals.
struct ServerShared {
    ServerLimits limits;
    qint64 pendingBytes = 0;    // held by requests still being read
    qint64 allowedBytes = 0;    // the allowances taken by connections served past the total
    // What replies not yet taken hold, on every connection: each body once however many hold it
    // (heldBodies), and what is each connection's own (reply heads, what its link holds).
    qint64 owedBytes = 0;
    struct HeldBody {
        qint64 size = 0;
        int holders = 0;
    };
    // The bodies of replies not yet handed to their links, by their bytes: a list or a photo that
    // many clients are owed is one buffer, shared.
    std::unordered_map<const char*, HeldBody> heldBodies;
    int connections = 0;
    // Called when a connection goes (the server may take more again).
    std::function<void()> released;
    // Answers the request through answer() or answerNever(), at once or later.
    std::function<void(HttpConnection&, ParsedRequest)> serve;
    // The reply of a refusal, whole.
    std::function<QByteArray(Refusal)> refusal;
    // Connections that stopped reading because all together were owed too much, oldest first:
    // they go on as the total falls.
    std::deque<QPointer<HttpConnection>> waiting;
    bool wakeQueued = false;
    bool trimQueued = false;
};

class HttpConnection : public QObject {
public:
    enum class Then { Stay, Close, HangUp };

    // Takes the link (it becomes its child).
    HttpConnection(Link* link, std::shared_ptr<ServerShared> shared, QObject* parent);
    ~HttpConnection() override;

    // The reply to the request being served: `head` then `body`, written once the replies
    // before it are out, `delayMs` from now at the earliest; then the connection stays, closes
    // once it is taken, or closes at once (HangUp: the reply is not sent).
    void answer(const QByteArray& head, const QByteArray& body, Then then, int delayMs = 0);
    // The request being served is never answered: neither is any after it on this connection.
    void answerNever();
    // The most a reply of its own (not a body already held for others) may hold for the request
    // being served: past the total, the allowance; otherwise no limit (-1). A handler that can tell
    // what it would build asks before building it, and has the request refused past it.
    qint64 roomToBuild() const;
    // Refuses the request being served or read, after the replies to those before it; then the
    // connection closes.
    void refuse(Refusal why);

    // Bytes of replies held back for the connection (not yet in its link), and what it is owed
    // in all: those and what its link has not sent.
    qint64 repliesOnTheWay() const { return m_onTheWay; }
    qint64 owed() const;

private:
    struct Reply {
        QByteArray head;
        QByteArray body;
        Then then = Then::Stay;
        bool ready = true;
        bool held = false;   // its body is counted in the shared heldBodies
        qint64 sent = 0;
        qint64 size() const { return head.size() + body.size(); }
    };
    enum class Wait { None, Opening, Head, Body, Idle };

    void process();
    void readRequests();
    void dispatch();
    void stopReading();
    void peerFinished();
    void pump();
    void written();
    void settle(bool arrived);
    void sync();
    bool overBound() const;
    bool pastTotal() const;
    std::optional<Refusal> refusalAtHead();
    bool takeAllowance();
    void giveBackAllowance();
    void hold(Reply& reply);
    void letGo(Reply& reply);
    void dropReplies();
    void pause();
    void resume();
    void rearm(bool arrived);
    void close(bool reset);
    void gone();
    static void wakeWaiting(const std::shared_ptr<ServerShared>& shared);
    static void trimSoon(const std::shared_ptr<ServerShared>& shared);

    Link* m_link;
    std::shared_ptr<ServerShared> m_shared;
    RequestReader m_reader;
    std::deque<std::shared_ptr<Reply>> m_replies;
    qint64 m_onTheWay = 0;
    qint64 m_headsOnTheWay = 0;    // of it, the replies' heads (their bodies are held in common)
    qint64 m_countedPending = 0;   // what this connection adds to the shared totals
    qint64 m_countedOwn = 0;
    qint64 m_countedOwed = 0;      // what it was owed when last counted
    qint64 m_lastTaken = 0;
    qint64 m_mostOwed = 0;         // what it was owed at its most
    QTimer m_wait;                 // for the client: its head, its body, its next request
    Wait m_waitFor = Wait::None;
    int m_waitRequest = 0;         // the request the head's wait is for
    QTimer m_unread;               // while owed: how long the client may take nothing
    int m_requestsRead = 0;
    int m_headDecided = -1;        // the request whose head was last weighed against the total
    bool m_stopReading = false;    // a fault, a request that asked to close, or the peer's end
    bool m_peerDone = false;
    bool m_closing = false;
    bool m_paused = false;
    bool m_listed = false;         // in the shared waiting list
    bool m_busy = false;
    bool m_again = false;
    bool m_arrived = false;        // bytes came in the last readRequests()
    bool m_withinAllowance = false;   // the request being served came past the total
    bool m_allowed = false;        // holds an allowance (ServerShared::allowedBytes)
    bool m_gone = false;
};

} // namespace support
