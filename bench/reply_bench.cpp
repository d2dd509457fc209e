// Large and endless reply bodies through the HTTP session, read as JSON: the peak memory the
// reply costs, the longest time the main thread goes without running its event loop, and the
// memory left once the reply is gone. Goals: peak under 4 times the body, the main thread never
// blocked for more than 50 ms, the memory back within 10% of where it started.
//
//     build/release/bench/reply_bench            (prints one line per case and the verdict)

#include "platform/net/HttpSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// Resident memory now and at its peak, in bytes, from /proc/self/status.
qint64 statusBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}
qint64 residentBytes() { return statusBytes("VmRSS:"); }
qint64 peakBytes() { return statusBytes("VmHWM:"); }
// Lets VmHWM measure from now on.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Serves every request one body: `fixed` with its length, in 1 MiB writes, or, when `fixed`
// is empty, a chunked list that never ends.
class BodyServer : public QTcpServer {
public:
    explicit BodyServer(QByteArray fixed) : m_fixed(std::move(fixed))
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                auto offset = std::make_shared<qint64>(-1);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, offset] {
                    socket->readAll();
                    if (*offset >= 0)
                        return;
                    *offset = 0;
                    if (m_fixed.isEmpty())
                        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                      "Transfer-Encoding: chunked\r\n\r\n1\r\n[\r\n");
                    else
                        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                                      + QByteArray::number(m_fixed.size()) + "\r\n\r\n");
                    more(socket, *offset);
                });
                connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket, offset] {
                    if (socket->bytesToWrite() < 512 * 1024)
                        more(socket, *offset);
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/list").arg(serverPort())); }

private:
    void more(QTcpSocket* socket, qint64& offset)
    {
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
        if (m_fixed.isEmpty()) {
            static const QByteArray chunk = [] {
                const QByteArray data = QByteArray(R"({"id":1,"name":"名字","dept":"CC100"},)").repeated(16 * 1024);
                return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
            }();
            socket->write(chunk);
            return;
        }
        if (offset >= m_fixed.size())
            return;
        const qint64 size = std::min<qint64>(1 << 20, m_fixed.size() - offset);
        socket->write(m_fixed.constData() + offset, size);
        offset += size;
    }
    QByteArray m_fixed;
};

QByteArray listBody(qint64 bytes)
{
    QByteArray body = "[";
    body.reserve(bytes + 256);
    for (int i = 0; body.size() < bytes - 200; ++i) {
        body += R"({"id":)" + QByteArray::number(i) + R"(,"name":"员工)" + QByteArray::number(i)
            + R"(","dept":"CC100","date":"2026/01/02 08:30","note":"请假一天，事由：家中有事"},)";
    }
    body += R"({"id":-1}])";
    return body;
}

struct Figures {
    bool ok = false;
    QString outcome;
    qint64 peakExtra = 0;
    qint64 longestBlockMs = 0;
    qint64 afterExtra = 0;
};

// Runs one request and watches the main thread with a 2 ms timer while it runs.
Figures measure(const QUrl& url, qint64 cap)
{
    net::HttpSession session;
    session.setMaxBodySize(cap);
    session.setTimeout(120);
    Figures figures;
    // Settle, then measure from here.
    QTimer::singleShot(100, [] {});
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const qint64 before = residentBytes();
    resetPeak();

    bool done = false;
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer ticker;
    ticker.setInterval(2);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        figures.longestBlockMs = std::max(figures.longestBlockMs, sinceTick.elapsed());
        sinceTick.restart();
    });
    ticker.start();
    session.postForm(url, nlohmann::json::object(), [&](const net::HttpResponse& response) {
        done = true;
        if (response.transportError) {
            figures.outcome = response.errorString;
        } else if (response.json) {
            figures.ok = true;
            figures.outcome = QStringLiteral("%1 elements").arg(response.json->size());
        } else {
            figures.outcome = QStringLiteral("not JSON");
        }
    }, {}, net::BodyAs::Json);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    figures.peakExtra = peakBytes() - before;
    // The value is freed behind the callback; give that a moment, as a running window would.
    QElapsedTimer after;
    after.start();
    while (after.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ticker.stop();
    figures.afterExtra = residentBytes() - before;
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    constexpr qint64 kMiB = 1024 * 1024;
    const QByteArray body = listBody(31 * kMiB);
    // The servers run on a thread of their own, so that only the client's work counts against
    // the main thread.
    QThread serverThread;
    QObject serverContext;
    serverContext.moveToThread(&serverThread);
    serverThread.start();
    BodyServer* large = nullptr;
    BodyServer* endless = nullptr;
    QMetaObject::invokeMethod(&serverContext, [&] {
        large = new BodyServer(body);
        endless = new BodyServer({});
    }, Qt::BlockingQueuedConnection);
    const qint64 start = residentBytes();

    bool pass = true;
    const auto report = [&](const char* name, qint64 bodyBytes, const Figures& f, bool wantOk) {
        const bool peakOk = f.peakExtra < 4 * bodyBytes;
        const bool blockOk = f.longestBlockMs <= 50;
        const bool afterOk = f.afterExtra <= start / 10 + 0;   // within 10% of the starting memory
        const bool outcomeOk = f.ok == wantOk;
        pass = pass && peakOk && blockOk && afterOk && outcomeOk;
        std::printf("%-22s body %6.1f MiB  outcome: %-22s peak +%6.1f MiB (%.2fx body, goal < 4x)  "
                    "longest main-thread block %4lld ms (goal <= 50)  after +%6.1f MiB of %6.1f MiB start (goal <= 10%%)  %s\n",
                    name, double(bodyBytes) / kMiB, qPrintable(f.outcome), double(f.peakExtra) / kMiB,
                    double(f.peakExtra) / double(bodyBytes), static_cast<long long>(f.longestBlockMs),
                    double(f.afterExtra) / kMiB, double(start) / kMiB,
                    peakOk && blockOk && afterOk && outcomeOk ? "ok" : "MISSED");
    };
    const qint64 cap = 32 * kMiB;
    report("31 MiB list", body.size(), measure(large->url(), cap), true);
    report("endless chunked list", cap, measure(endless->url(), cap), false);
    QMetaObject::invokeMethod(&serverContext, [&] {
        delete large;
        delete endless;
    }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    std::printf("%s\n", pass ? "all goals met" : "some goals missed");
    return pass ? 0 : 1;
}
