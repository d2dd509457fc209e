#include "HttpConnection.h"

#include <algorithm>

#include <malloc.h>

namespace support {

namespace {

// The most one read takes from the link.
constexpr qint64 kReadBytes = 256 * 1024;
// What one connection reads in a turn before the others have theirs.
constexpr qint64 kReadPerTurn = qint64(1) << 20;
// What a link is handed ahead of what it has sent is its write window: a reply is handed over in
// pieces as the client takes them, so a slow client holds the reply, not a copy of it. The link is
// topped up once it is down to a quarter of its window, not after every piece it sends, so that
// what it holds is moved along once for each window, not once for each piece. A connection hands
// over at most a window in a turn, however much the system takes at once: many large replies at
// once are written a window of each at a time, and a request on another connection is answered in
// between.
// A connection that was owed this much leaves free pages in the heap as it goes; they are given
// back to the system a moment later, once for all that went meanwhile.
constexpr qint64 kTrimAfterBytes = qint64(1) << 20;
constexpr int kTrimDelayMs = 200;
// Past the total, a connection owed nothing is still served within this much: a request body and a
// reply of its own no larger than what every connection's link holds of a reply anyway. A sign-in
// or a form page is answered, however slowly others read what is held for them; an upload, or a
// large reply not already held, is refused.
constexpr qint64 kAllowanceBytes = 256 * 1024;

// What the allowances of all the connections served past the total come to at most: an eighth of
// the total (one allowance at the least), each connection counted at its whole allowance from the
// head of its request until it is owed nothing. Each holds a window of what it is sent, and the
// system a buffer as large for it: unbounded together, a thousand connections asking for a reply
// held for others would hold a window each, and the system twice that.
qint64 allowancesBound(const ServerLimits& limits)
{
    return std::max(limits.maxOwedTotal / 8, kAllowanceBytes);
}

// Every connection reads into this, and hands the bytes to its reader at once.
char g_arrived[kReadBytes];

RequestReader::Limits readerLimits(const ServerLimits& limits)
{
    return {limits.maxHeadBytes, limits.maxHeadFields, limits.maxBodyBytes};
}

} // namespace

HttpConnection::HttpConnection(Link* link, std::shared_ptr<ServerShared> shared, QObject* parent)
    : QObject(parent)
    , m_link(link)
    , m_shared(std::move(shared))
    , m_reader(readerLimits(m_shared->limits))
{
    m_link->setParent(this);
    ++m_shared->connections;
    m_wait.setSingleShot(true);
    connect(&m_wait, &QTimer::timeout, this, [this] { close(false); });
    m_unread.setSingleShot(true);
    connect(&m_unread, &QTimer::timeout, this, [this] {
        // It takes none of what it is owed: that is dropped with it.
        close(true);
    });
    m_link->onReadable = [this] { process(); };
    m_link->onWritten = [this] { written(); };
    m_link->onGone = [this] { gone(); };
    rearm(false);   // a first byte is due from the opening
}

HttpConnection::~HttpConnection()
{
    dropReplies();
    giveBackAllowance();
    m_shared->pendingBytes -= m_countedPending;
    m_shared->owedBytes -= m_countedOwn;
    --m_shared->connections;
    if (m_shared->released)
        m_shared->released();
    if (m_countedOwed > 0 && !m_shared->waiting.empty() && !m_shared->wakeQueued) {
        m_shared->wakeQueued = true;
        QTimer::singleShot(0, [shared = m_shared] { wakeWaiting(shared); });
    }
    if (m_mostOwed >= kTrimAfterBytes)
        trimSoon(m_shared);
}

void HttpConnection::trimSoon(const std::shared_ptr<ServerShared>& shared)
{
    // Large replies, built and freed among small allocations, leave free pages inside the heap
    // that the allocator keeps: without this, a server that once served many of them would hold
    // their memory after their clients had gone.
    if (shared->trimQueued)
        return;
    shared->trimQueued = true;
    QTimer::singleShot(kTrimDelayMs, [shared] {
        shared->trimQueued = false;
        malloc_trim(0);
    });
}

qint64 HttpConnection::owed() const
{
    return m_onTheWay + m_link->unsent();
}

void HttpConnection::answer(const QByteArray& head, const QByteArray& body, Then then, int delayMs)
{
    auto reply = std::make_shared<Reply>();
    reply->head = head;
    reply->body = body;
    reply->then = then;
    reply->ready = delayMs <= 0;
    if (m_withinAllowance && body.size() > kAllowanceBytes && !m_shared->heldBodies.contains(body.constData())) {
        // It would add a buffer of its own past the total: refused, as the request would have
        // been had its head said so.
        stopReading();
        reply->head = m_shared->refusal(Refusal::Busy);
        reply->body = {};
        reply->then = Then::Close;
        reply->ready = true;
    }
    hold(*reply);
    m_replies.push_back(reply);
    m_onTheWay += reply->size();
    m_headsOnTheWay += reply->head.size();
    if (reply->ready)
        return;
    QTimer::singleShot(delayMs, this, [this, later = std::weak_ptr<Reply>(reply)] {
        const std::shared_ptr<Reply> due = later.lock();
        if (!due)
            return;   // dropped with the connection's replies
        due->ready = true;
        pump();
        settle(false);
    });
}

void HttpConnection::answerNever()
{
    auto reply = std::make_shared<Reply>();
    reply->ready = false;
    m_replies.push_back(reply);
}

void HttpConnection::process()
{
    if (m_busy) {
        // Called again from within a request's handler: the loop below goes round once more.
        m_again = true;
        return;
    }
    const QPointer<HttpConnection> alive(this);
    m_busy = true;
    bool arrived = false;
    do {
        m_again = false;
        readRequests();
        if (!alive)
            return;
        arrived = arrived || m_arrived;
    } while (m_again && !m_gone);
    m_busy = false;
    settle(arrived);
}

void HttpConnection::readRequests()
{
    const QPointer<HttpConnection> alive(this);
    m_arrived = false;
    qint64 readNow = 0;
    for (;;) {
        if (m_stopReading || m_closing || m_gone)
            return;
        sync();
        if (overBound())
            return pause();
        const RequestReader::Outcome outcome = m_reader.next();
        const bool readWell = outcome == RequestReader::Outcome::NeedMore || outcome == RequestReader::Outcome::Continue
                              || outcome == RequestReader::Outcome::Request;
        if (readWell) {
            if (const std::optional<Refusal> why = refusalAtHead())
                return refuse(*why);
        }
        switch (outcome) {
        case RequestReader::Outcome::Request:
            dispatch();
            if (!alive)
                return;
            continue;
        case RequestReader::Outcome::Continue:
            // The client holds its body back until it hears this: it goes out after the replies
            // owed before it, as any reply.
            answer("HTTP/1.1 100 Continue\r\n\r\n", {}, Then::Stay);
            pump();
            continue;
        case RequestReader::Outcome::Malformed:
            return refuse(Refusal::Malformed);
        case RequestReader::Outcome::TooLarge:
            return refuse(Refusal::TooLarge);
        case RequestReader::Outcome::ExpectationFailed:
            return refuse(Refusal::ExpectationFailed);
        case RequestReader::Outcome::NeedMore:
            break;
        }
        sync();
        const qint64 maxPending = m_shared->limits.maxPendingBytes;
        if (maxPending > 0 && m_shared->pendingBytes > maxPending) {
            // Too large only when this request alone is past it; else the others fill it.
            return refuse(m_countedPending > maxPending ? Refusal::TooLarge : Refusal::Busy);
        }
        if (readNow >= kReadPerTurn) {
            // The others have their turn; this one goes on after them.
            QMetaObject::invokeMethod(this, [this] { process(); }, Qt::QueuedConnection);
            return;
        }
        const qint64 got = m_link->read(g_arrived, kReadBytes);
        if (got <= 0) {
            if (m_link->peerFinished())
                peerFinished();
            return;
        }
        readNow += got;
        m_arrived = true;
        m_reader.append(g_arrived, got);
    }
}

void HttpConnection::dispatch()
{
    ParsedRequest request = m_reader.takeRequest();
    ++m_requestsRead;
    const bool closeAfter = !request.keepAlive;
    if (closeAfter)
        stopReading();
    const std::size_t before = m_replies.size();
    const QPointer<HttpConnection> alive(this);
    // Owed nothing (overBound() said so), past the total: served within the allowance, if one is
    // left (its head may have come before the total was passed).
    m_withinAllowance = pastTotal();
    if (m_withinAllowance && !takeAllowance()) {
        m_withinAllowance = false;
        return refuse(Refusal::Busy);
    }
    m_shared->serve(*this, std::move(request));
    if (!alive)
        return;
    m_withinAllowance = false;
    if (m_replies.size() == before)
        answerNever();
    if (closeAfter && m_replies.back()->then == Then::Stay)
        m_replies.back()->then = Then::Close;
    pump();
}

void HttpConnection::stopReading()
{
    m_stopReading = true;
    m_reader.discard();
    m_link->setReading(false);
}

void HttpConnection::refuse(Refusal why)
{
    // After the replies to the requests before it.
    stopReading();
    answer(m_shared->refusal(why), {}, Then::Close);
    pump();
}

void HttpConnection::peerFinished()
{
    // What came whole before the end is answered; a request cut short by it is not.
    m_peerDone = true;
    stopReading();
    pump();
}

void HttpConnection::pump()
{
    const qint64 window = m_link->writeWindow();
    const bool topUp = m_link->unsent() <= window / 4;
    qint64 handed = 0;
    while (!m_replies.empty() && !m_closing) {
        Reply& reply = *m_replies.front();
        if (!reply.ready)
            return;
        while (reply.sent < reply.size()) {
            const qint64 room = std::min(window - m_link->unsent(), window - handed);
            if (!topUp || room <= 0) {
                // More once the link has sent some (written()), or on its next turn.
                if (m_link->unsent() == 0)
                    m_link->awaitWritable();
                return;
            }
            const qint64 headSize = reply.head.size();
            const bool inHead = reply.sent < headSize;
            const char* from = inHead ? reply.head.constData() + reply.sent
                                      : reply.body.constData() + (reply.sent - headSize);
            const qint64 piece = std::min(room, inHead ? headSize - reply.sent : reply.size() - reply.sent);
            m_link->write(from, piece);
            reply.sent += piece;
            m_onTheWay -= piece;
            if (inHead)
                m_headsOnTheWay -= piece;
            handed += piece;
        }
        const Then then = reply.then;
        letGo(reply);
        m_replies.pop_front();
        if (then == Then::HangUp)
            return close(false);
        if (then == Then::Close) {
            m_closing = true;
            m_link->finish();
            return;
        }
    }
    if (m_replies.empty() && m_peerDone && !m_closing) {
        m_closing = true;
        m_link->finish();
    }
}

void HttpConnection::written()
{
    pump();
    settle(false);
}

void HttpConnection::settle(bool arrived)
{
    if (m_gone)
        return;
    sync();
    if (m_paused && !overBound())
        return resume();
    rearm(arrived);
}

void HttpConnection::sync()
{
    const qint64 pending = m_reader.heldBytes();
    m_shared->pendingBytes += pending - m_countedPending;
    m_countedPending = pending;
    const qint64 owedNow = owed();
    m_mostOwed = std::max(m_mostOwed, owedNow);
    const bool fell = owedNow < m_countedOwed;
    m_countedOwed = owedNow;
    // The bodies are counted once for all (hold()); what is the connection's own is counted here.
    const qint64 own = m_headsOnTheWay + m_link->unsent();
    m_shared->owedBytes += own - m_countedOwn;
    m_countedOwn = own;
    // An allowance is held while what it was taken for is owed, or its request is still being read.
    if (m_allowed && owedNow == 0 && (m_stopReading || !m_reader.headRead()))
        giveBackAllowance();
    m_link->setRepliesOnTheWay(m_onTheWay);
    const qint64 maxTotal = m_shared->limits.maxOwedTotal;
    if (fell && !m_shared->waiting.empty() && !m_shared->wakeQueued && m_shared->owedBytes < maxTotal) {
        m_shared->wakeQueued = true;
        QTimer::singleShot(0, parent() ? parent() : this, [shared = m_shared] { wakeWaiting(shared); });
    }
}

bool HttpConnection::overBound() const
{
    const qint64 mine = owed();
    if (mine <= 0)
        return false;   // a connection owed nothing is read (and past the total, refused)
    const ServerLimits& limits = m_shared->limits;
    return (limits.maxOwedBytes > 0 && mine >= limits.maxOwedBytes) || pastTotal();
}

bool HttpConnection::pastTotal() const
{
    const qint64 maxTotal = m_shared->limits.maxOwedTotal;
    return maxTotal > 0 && m_shared->owedBytes >= maxTotal;
}

std::optional<Refusal> HttpConnection::refusalAtHead()
{
    // Weighed once, as soon as the head is read: a client holding its body back for a go-ahead
    // is refused before it is told to send it, as a body past its size is.
    if (!m_reader.headRead() || m_headDecided == m_requestsRead)
        return std::nullopt;
    m_headDecided = m_requestsRead;
    // The body still to come, on top of what all requests being read hold now (this one's head
    // and what came of its body among them).
    const qint64 maxPending = m_shared->limits.maxPendingBytes;
    const qint64 toCome = m_reader.bodyToCome();
    if (maxPending > 0 && toCome > 0 && m_shared->pendingBytes + toCome > maxPending)
        return m_countedPending + toCome > maxPending ? Refusal::TooLarge : Refusal::Busy;
    if (owed() > 0 || !pastTotal())
        return std::nullopt;
    const qint64 body = m_reader.announcedBody();
    if (body < 0 || body > kAllowanceBytes || !takeAllowance())
        return Refusal::Busy;
    return std::nullopt;
}

qint64 HttpConnection::roomToBuild() const
{
    return m_withinAllowance ? kAllowanceBytes : -1;
}

bool HttpConnection::takeAllowance()
{
    if (m_allowed)
        return true;
    if (m_shared->allowedBytes + kAllowanceBytes > allowancesBound(m_shared->limits))
        return false;
    m_shared->allowedBytes += kAllowanceBytes;
    m_allowed = true;
    return true;
}

void HttpConnection::giveBackAllowance()
{
    if (!m_allowed)
        return;
    m_allowed = false;
    m_shared->allowedBytes -= kAllowanceBytes;
}

void HttpConnection::hold(Reply& reply)
{
    if (reply.body.isEmpty())
        return;
    ServerShared::HeldBody& held = m_shared->heldBodies[reply.body.constData()];
    if (held.holders++ == 0) {
        held.size = reply.body.size();
        m_shared->owedBytes += held.size;
    }
    reply.held = true;
}

void HttpConnection::letGo(Reply& reply)
{
    if (!reply.held)
        return;
    reply.held = false;
    const auto it = m_shared->heldBodies.find(reply.body.constData());
    if (it == m_shared->heldBodies.end() || --it->second.holders > 0)
        return;
    m_shared->owedBytes -= it->second.size;
    m_shared->heldBodies.erase(it);
}

void HttpConnection::dropReplies()
{
    for (const std::shared_ptr<Reply>& reply : m_replies)
        letGo(*reply);
    m_replies.clear();
    m_onTheWay = 0;
    m_headsOnTheWay = 0;
}

void HttpConnection::pause()
{
    m_paused = true;
    m_link->setReading(false);
    const qint64 maxTotal = m_shared->limits.maxOwedTotal;
    if (maxTotal > 0 && m_shared->owedBytes >= maxTotal && !m_listed) {
        m_listed = true;
        m_shared->waiting.push_back(this);
    }
}

void HttpConnection::resume()
{
    m_paused = false;
    m_link->setReading(!m_stopReading);
    process();
}

void HttpConnection::wakeWaiting(const std::shared_ptr<ServerShared>& shared)
{
    shared->wakeQueued = false;
    const qint64 maxTotal = shared->limits.maxOwedTotal;
    while (!shared->waiting.empty() && (maxTotal == 0 || shared->owedBytes < maxTotal)) {
        const QPointer<HttpConnection> next = shared->waiting.front();
        shared->waiting.pop_front();
        if (!next)
            continue;
        next->m_listed = false;
        if (next->m_paused && !next->m_gone && !next->overBound())
            next->resume();
    }
}

void HttpConnection::rearm(bool arrived)
{
    const ServerLimits& limits = m_shared->limits;
    const qint64 owedNow = owed();
    Wait want = Wait::Idle;
    if (m_closing || m_stopReading || m_paused)
        want = Wait::None;
    else if (m_reader.inBody())
        want = Wait::Body;
    else if (m_reader.started())
        want = Wait::Head;
    else if (m_requestsRead == 0)
        want = Wait::Opening;   // a connection that sends nothing is let go as soon
    else if (owedNow > 0)
        want = Wait::None;   // the wait for the client to take its replies stands for it
    const int timeout = want == Wait::None                               ? 0
                        : want == Wait::Opening || want == Wait::Head ? limits.headTimeoutMs
                                                                      : limits.idleTimeoutMs;
    if (timeout <= 0)
        m_wait.stop();
    else if (want != m_waitFor || (want == Wait::Head && m_waitRequest != m_requestsRead) || (want == Wait::Body && arrived))
        m_wait.start(timeout);
    m_waitFor = want;
    m_waitRequest = m_requestsRead;

    // While it is owed anything, only its client taking some keeps the connection: the
    // requests it sends meanwhile, however many, do not.
    const qint64 taken = m_link->taken();
    if (owedNow > 0 && limits.idleTimeoutMs > 0) {
        if (!m_unread.isActive() || taken != m_lastTaken)
            m_unread.start(limits.idleTimeoutMs);
    } else {
        m_unread.stop();
    }
    m_lastTaken = taken;
}

void HttpConnection::close(bool reset)
{
    if (m_gone)
        return;
    m_closing = true;
    m_wait.stop();
    m_unread.stop();
    if (reset)
        m_link->reset();
    else
        m_link->abort();
}

void HttpConnection::gone()
{
    if (m_gone)
        return;
    m_gone = true;
    m_closing = true;
    m_wait.stop();
    m_unread.stop();
    dropReplies();
    sync();
    deleteLater();
}

} // namespace support
