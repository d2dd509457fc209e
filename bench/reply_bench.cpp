// Large and endless reply bodies: the peak memory a reply costs, the longest time the main
// thread goes without running its event loop, and the memory left once the reply is gone. Goals:
// peak under 4 times the body, the main thread never blocked for more than 50 ms, the memory back
// within 10% of where it started. A list of 31.9 MiB of empty objects (millions of records if it
// were read) must be refused within a second of the request.
//
// The long list goes the app's way, as a list of records decoded while the body is read. Read
// whole as one JSON tree, the request road's way for a reply without a list, the same body would
// take several times the most a reply's tree may take: it is refused as too large to be read, as
// are the dense shapes a tree takes many times its body for (arrays nested 50 deep, [1,1] pairs,
// plain numbers, short texts), and all are held to every goal (changed: a reply read whole was
// held to the main-thread goal only, its tree costing what it cost). The same long body through
// the session's own reading of JSON is shown beside them, for comparison (no goal). The endless
// body must fail at the session's cap.
//
// Each case is measured from its own settled baseline (changed: the memory after a case used to
// be held against the memory at the start of the whole run, and a case began 100 ms after the
// one before, while that one's memory could still be on its way back): before a case, the event
// loop runs, the workers that take values apart finish, the allocator gives back what it can,
// and resident memory is read until it holds still (two readings 100 ms apart within 1 MiB,
// at most 3 s). The peak and the memory after are counted from that baseline, and the memory
// after is held to 10% of it.
//
// Ten untyped replies at once, of the shapes whose tree costs the most for their body (plain
// numbers, empty objects, empty lists, short texts) at 3, 8 and 12 MiB, some read within the
// budget of a reply's tree and some past it, five rounds of them in a fresh process of this
// program that is only a client (the servers stay here): each of the ten must read as the same
// body read alone does, no round may leave the memory more than 1 MiB above what the first left
// (nothing piles up), and none more than 16 MiB above the process's own baseline (changed: the
// rounds ran here, after the other cases, from a baseline of some 280 MiB that hid what a lean
// process keeps). A heap of a thread other than the main one keeps what was freed at its top
// whatever it is asked, so what is left is what the threads that handle a reply held at most,
// and it grows once a large block freed anywhere has raised the size from which the allocator
// maps blocks of their own (the first round's body does): Qt's HTTP thread, where the bytes
// arrive and which holds at most the session's read buffer per reply, and the worker, whose
// JSON reader keeps no byte it has read past (changed: the JSON library's parser kept every
// byte of a run without a text, number or literal in it, a list of `{}` or `[]`, in storage
// grown by doubling, and rounds after the first were left 5-13 MiB above it).
// `reply_bench --rounds-beside OTHER` runs only these rounds, each body's here and then in OTHER
// (another build of this program), for figures side by side.
//
// An image churn: 200 images of a camera preview frame's size made, filled and freed, as the
// camera path turns each frame into an image on the main thread, timed in a fresh process of
// this program (reply_bench --image-churn) and in image_churn_peer (the same loop in a program
// that links nothing of ours, so with the allocator at its defaults), best of three each, side
// by side. Goals:
// here within 1.5 times the peer, and no more frames mapped each on their own than there (a
// fresh mapping is zero-filled page by page, which some machines make far dearer than others):
// the net layer must not tax every large block of the program.
//
//     build/release/bench/reply_bench            (prints one line per case and the verdict)

#include "app/core/Request.h"
#include "app/core/Server.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpSession.h"
#include "platform/net/JsonTree.h"
#include "platform/net/ReplyWorker.h"

#include "ImageChurn.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTemporaryDir>
#include <QTimer>

#include <QThreadPool>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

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
                        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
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
        if (offset >= m_fixed.size()) {
            if (socket->bytesToWrite() == 0)
                socket->disconnectFromHost();   // one request a connection
            return;
        }
        const qint64 size = std::min<qint64>(1 << 20, m_fixed.size() - offset);
        socket->write(m_fixed.constData() + offset, size);
        offset += size;
    }
    QByteArray m_fixed;
};

// One element of the list, decoded as the app decodes its records.
struct ListRecord {
    qint64 id = 0;
    std::optional<QString> name, dept, date, note;
    OA_FIELDS(ListRecord, OA_FIELD(id), OA_FIELD(name), OA_FIELD(dept), OA_FIELD(date), OA_FIELD(note))
};

// The same list's records with every field optional, so that an empty object is one.
struct LooseRecord {
    std::optional<qint64> id;
    std::optional<QString> name, dept, date, note;
    OA_FIELDS(LooseRecord, OA_FIELD(id), OA_FIELD(name), OA_FIELD(dept), OA_FIELD(date), OA_FIELD(note))
};

// A list reply of empty objects, `bytes` long.
QByteArray emptyObjectsBody(qint64 bytes)
{
    const QByteArray head = R"({"code":1,"msg":"成功","checkitems":[)";
    const qint64 count = (bytes - head.size() - 4) / 3;
    return head + QByteArray("{},").repeated(count) + "{}]}";
}

// A reply of the request road read whole, whose "details" list of `element` repeated makes it
// about `bytes` long: the dense shapes whose tree takes many times their body.
QByteArray denseBody(qint64 bytes, const QByteArray& element)
{
    const QByteArray head = R"({"code":1,"msg":"成功","details":[)";
    const qint64 count = (bytes - head.size() - 2) / (element.size() + 1);
    QByteArray elements = (element + ',').repeated(count);
    elements.chop(1);
    return head + elements + "]}";
}

// Arrays nested 50 deep around one number, spaced as a pretty printer writes them.
QByteArray nestedElement()
{
    return QByteArray("[ ").repeated(50) + "1" + QByteArray(" ]").repeated(50);
}

// A reply of the application server whose "checkitems" list makes it `bytes` long.
QByteArray listBody(qint64 bytes)
{
    QByteArray body = R"({"code":1,"msg":"成功","checkitems":[)";
    body.reserve(bytes + 256);
    for (int i = 0; body.size() < bytes - 200; ++i) {
        body += R"({"id":)" + QByteArray::number(i) + R"(,"name":"员工)" + QByteArray::number(i)
            + R"(","dept":"CC100","date":"2026/01/02 08:30","note":"请假一天，事由：家中有事"},)";
    }
    body += R"({"id":-1}]})";
    return body;
}

// Runs the event loop until resident memory holds still (see the header), and returns it.
qint64 settledResidentBytes()
{
    const auto settleFor = [](int milliseconds) {
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < milliseconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    QElapsedTimer total;
    total.start();
    qint64 last = -1;
    for (;;) {
        settleFor(100);
        QThreadPool::globalInstance()->waitForDone();
        while (!net::ReplyWorker::idle())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        malloc_trim(0);
        const qint64 now = residentBytes();
        if ((last >= 0 && std::llabs(now - last) <= (1 << 20)) || total.elapsed() > 3000)
            return now;
        last = now;
    }
}

struct Figures {
    qint64 baseline = 0;              // settled resident memory before the case
    bool ok = false;
    QString outcome;
    qint64 peakExtra = 0;
    qint64 longestBlockMs = 0;
    qint64 afterExtra = 0;
    qint64 elapsedMs = 0;             // from the request to its callback
};

// How a case sends its request; it calls `done` once, on the main thread, with whether the
// reply read as wanted and a line that tells what came back.
using Request = std::function<void(std::function<void(bool ok, QString outcome)> done)>;

// Runs one request and watches the main thread with a 2 ms timer while it runs.
Figures measure(const Request& request)
{
    Figures figures;
    const qint64 before = settledResidentBytes();
    figures.baseline = before;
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
    QElapsedTimer elapsed;
    elapsed.start();
    request([&](bool ok, QString outcome) {
        figures.elapsedMs = elapsed.elapsed();
        done = true;
        figures.ok = ok;
        figures.outcome = std::move(outcome);
    });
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

// The platform's own way: the body read whole into one JSON tree.
Request wholeTree(net::HttpSession& session, QUrl url)
{
    return [&session, url](auto done) {
        session.postForm(url, nlohmann::json::object(), [done](const net::HttpResponse& response) {
            if (response.transportError)
                done(false, response.errorString);
            else if (response.json)
                done(true, QStringLiteral("%1 members").arg(response.json->size()));
            else
                done(false, QStringLiteral("not JSON"));
        }, {}, net::BodyAs::Json);
    };
}

// The app's request road without a list: the reply read whole, handed to the callback.
Request wholeReply(QString path)
{
    return [path](auto done) {
        app::requestFormEncoded(
            path, app::HTTPMethod::post, app::Json::object(),
            [done](const app::AppResponse& response) {
                done(true, QStringLiteral("%1 members").arg(response.json.size()));
            },
            [done](qint64 code, const QString& message) {
                done(false, QStringLiteral("%1 %2").arg(code).arg(message));
            });
    };
}

// The app's way: a list of records, decoded as the body is read.
template <class Record = ListRecord>
Request recordList(QString path)
{
    return [path](auto done) {
        app::postList<Record>(
            path, app::Json::object(), "checkitems",
            [done](const std::vector<Record>& list) { done(true, QStringLiteral("%1 records").arg(list.size())); },
            [done](qint64 code, const QString& message) {
                done(false, QStringLiteral("%1 %2").arg(code).arg(message));
            });
    };
}

// Ten of the request road's untyped replies at once; each must read (or be refused) as
// `readAlone` says the body read alone is.
Request tenAtOnce(QString path, bool readAlone)
{
    return [path, readAlone](auto done) {
        struct Count {
            int calls = 0;
            int read = 0;
            QElapsedTimer sinceSent;
            qint64 firstMs = 0;
        };
        auto count = std::make_shared<Count>();
        count->sinceSent.start();
        const auto arrived = [count, done, readAlone](bool read) {
            if (++count->calls == 1)
                count->firstMs = count->sinceSent.elapsed();
            count->read += read ? 1 : 0;
            if (count->calls < 10)
                return;
            const bool asAlone = count->read == (readAlone ? 10 : 0);
            done(asAlone, QStringLiteral("%1 read, %2 refused, first in %3 ms")
                              .arg(count->read)
                              .arg(10 - count->read)
                              .arg(count->firstMs));
        };
        for (int i = 0; i < 10; ++i) {
            app::requestFormEncoded(
                path, app::HTTPMethod::post, app::Json::object(),
                [arrived](const app::AppResponse&) { arrived(true); },
                [arrived](qint64, const QString&) { arrived(false); });
        }
    };
}

// The image churn in a fresh process of this program (which loads all that the program links,
// as the client does) and in the peer, best of three each, run in turn. A process of its own, as
// the peer's is: a heap that already holds large freed blocks would serve the frames from them
// whatever the allocator's settings.
struct Churn {
    std::optional<ImageChurn> here;
    std::optional<ImageChurn> peer;   // nothing when a program could not be run
};

std::optional<ImageChurn> churnIn(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(300000) || process.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> words = process.readAllStandardOutput().trimmed().split(' ');
    bool timed = false;
    bool counted = false;
    const ImageChurn churn{words.value(1).toDouble(&timed), words.value(3).toInt(&counted)};
    if (!timed || !counted)
        return std::nullopt;
    return churn;
}

Churn imageChurnSideBySide()
{
    Churn churn;
    const QString peer = QCoreApplication::applicationDirPath() + QStringLiteral("/image_churn_peer");
    const auto best = [](std::optional<ImageChurn>& kept, const std::optional<ImageChurn>& run) {
        if (run && (!kept || run->ms < kept->ms))
            kept = run;
    };
    for (int run = 0; run < 3; ++run) {
        best(churn.here, churnIn(QCoreApplication::applicationFilePath(), {QStringLiteral("--image-churn")}));
        best(churn.peer, churnIn(peer, {}));
    }
    return churn;
}

// The ten-at-once rounds of one body, in a fresh process of this program that is nothing but a
// client: reply_bench --ten-at-once URL READ_ALONE. It settles, then runs kRounds rounds of ten of
// the request road's untyped replies at once from URL, settling after each, and prints its
// baseline and, for each round, whether the ten read as the body alone does and the memory then.
constexpr int kRounds = 5;

int tenAtOnceRounds(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    platform::UserDefaults::setStandardFilePath(home.filePath(QStringLiteral("defaults.json")));
    platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
    const QUrl url(QString::fromLocal8Bit(argv[2]));
    const bool readAlone = qstrcmp(argv[3], "1") == 0;
    platform::Settings::shared().set(QStringLiteral("server.production.url"), url.toString(QUrl::RemovePath));
    app::setBaseURL(url.toString(QUrl::RemovePath));
    net::HttpSession::shared().setTimeout(120);
    std::printf("baseline %lld\n", static_cast<long long>(settledResidentBytes()));
    for (int round = 0; round < kRounds; ++round) {
        bool finished = false;
        bool asAlone = false;
        tenAtOnce(url.path(), readAlone)([&](bool ok, const QString&) {
            finished = true;
            asAlone = ok;
        });
        while (!finished)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::printf("round %d %d %lld\n", round, asAlone ? 1 : 0, static_cast<long long>(settledResidentBytes()));
        std::fflush(stdout);
    }
    return 0;
}

// What a fresh process left after each round, above its own baseline.
struct Rounds {
    bool ran = false;
    bool asAlone = true;
    qint64 baseline = 0;
    std::vector<qint64> after;

    qint64 most() const { return after.empty() ? 0 : *std::max_element(after.begin(), after.end()); }
    // How far a later round went above the first.
    qint64 growth() const { return after.empty() ? 0 : most() - after.front(); }
};

Rounds roundsIn(const QString& program, const QUrl& url, bool readAlone)
{
    Rounds rounds;
    QProcess process;
    process.start(program, {QStringLiteral("--ten-at-once"), url.toString(), readAlone ? "1" : "0"});
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return rounds;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.value(0) == "baseline")
            rounds.baseline = words.value(1).toLongLong();
        else if (words.value(0) == "round") {
            rounds.asAlone = rounds.asAlone && words.value(2) == "1";
            rounds.after.push_back(words.value(3).toLongLong() - rounds.baseline);
        }
    }
    rounds.ran = rounds.baseline > 0 && int(rounds.after.size()) == kRounds;
    return rounds;
}

QString roundsText(const Rounds& rounds)
{
    if (!rounds.ran)
        return QStringLiteral("did not run");
    QStringList after;
    for (const qint64 bytes : rounds.after)
        after << QString::number(double(bytes) / (1 << 20), 'f', 1);
    return QStringLiteral("%1 of %2 MiB baseline: +%3 MiB")
        .arg(rounds.asAlone ? QStringLiteral("as alone") : QStringLiteral("NOT as alone"))
        .arg(double(rounds.baseline) / (1 << 20), 0, 'f', 1)
        .arg(after.join(QStringLiteral(", +")));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--image-churn") == 0) {
        const ImageChurn churn = imageChurn();
        std::printf("image-churn-ms %.1f frames-mapped %d\n", churn.ms, churn.framesMapped);
        return 0;
    }
    if (argc > 3 && qstrcmp(argv[1], "--ten-at-once") == 0)
        return tenAtOnceRounds(argc, argv);
    // reply_bench --rounds-beside OTHER: only the ten-at-once rounds, each body's in a fresh
    // process of this program and then of OTHER (another build of it), side by side.
    const bool roundsOnly = argc > 2 && qstrcmp(argv[1], "--rounds-beside") == 0;
    const QString beside = roundsOnly ? QString::fromLocal8Bit(argv[2]) : QString();
    QCoreApplication app(argc, argv);
    // The app's request road reads its session and server address from here.
    QTemporaryDir home;
    platform::UserDefaults::setStandardFilePath(home.filePath(QStringLiteral("defaults.json")));
    platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
    constexpr qint64 kMiB = 1024 * 1024;
    const QByteArray body = listBody(31 * kMiB);
    const QByteArray empties = emptyObjectsBody(qint64(31.9 * kMiB));
    // The dense shapes of a reply read whole, each some 31 MiB.
    const std::pair<const char*, QByteArray> shapes[] = {
        {"arrays nested 50 deep", denseBody(31 * kMiB, nestedElement())},
        {"[1,1] pairs", denseBody(31 * kMiB, "[1,1]")},
        {"plain numbers", denseBody(31 * kMiB, "1")},
        {"strings", denseBody(31 * kMiB, R"("名字")")},
    };
    // The bodies read ten at once, and whether each reads alone within the budget.
    struct AtOnce {
        QString name;
        QByteArray body;
        bool readAlone = false;
    };
    std::vector<AtOnce> atOnce;
    const std::pair<const char*, QByteArray> costliest[] = {
        {"plain numbers", "1"},
        {"empty objects", "{}"},
        {"empty lists", "[]"},
        {"strings", R"("名字")"},
    };
    for (const auto& [name, element] : costliest) {
        for (const int mib : {3, 8, 12}) {
            AtOnce item{QStringLiteral("ten at once: %1, %2 MiB").arg(QLatin1String(name)).arg(mib),
                        denseBody(mib * kMiB, element)};
            if (auto tree = net::readJsonTree(item.body, net::kMaxReplyTreeBytes)) {
                item.readAlone = true;
                net::takeApart(*tree);
            }
            atOnce.push_back(std::move(item));
        }
    }
    // The servers run on a thread of their own, so that only the client's work counts against
    // the main thread.
    QThread serverThread;
    QObject serverContext;
    serverContext.moveToThread(&serverThread);
    serverThread.start();
    BodyServer* large = nullptr;
    BodyServer* endless = nullptr;
    BodyServer* empty = nullptr;
    std::vector<BodyServer*> dense;
    std::vector<BodyServer*> atOnceServers;
    QMetaObject::invokeMethod(&serverContext, [&] {
        large = new BodyServer(body);
        endless = new BodyServer({});
        empty = new BodyServer(empties);
        for (const auto& [name, shape] : shapes)
            dense.push_back(new BodyServer(shape));
        for (const AtOnce& item : atOnce)
            atOnceServers.push_back(new BodyServer(item.body));
    }, Qt::BlockingQueuedConnection);

    bool pass = true;
    // A case with no goal (`judged` false) is printed for comparison only.
    const auto report = [&](const char* name, qint64 bodyBytes, const Figures& f, bool wantOk, bool judged,
                            qint64 withinMs = 0) {
        const bool peakOk = f.peakExtra < 4 * bodyBytes;
        const bool blockOk = f.longestBlockMs <= 50;
        const bool afterOk = f.afterExtra <= f.baseline / 10;   // within 10% of its own baseline
        const bool outcomeOk = f.ok == wantOk;
        const bool timeOk = withinMs == 0 || f.elapsedMs <= withinMs;
        const bool met = peakOk && blockOk && afterOk && outcomeOk && timeOk;
        if (judged)
            pass = pass && met;
        std::printf("%-24s body %6.1f MiB  outcome: %-22s peak +%6.1f MiB (%.2fx body, goal < 4x)  "
                    "longest main-thread block %4lld ms (goal <= 50)  after +%6.1f MiB of %6.1f MiB baseline (goal <= 10%%)  "
                    "done in %5lld ms%s  %s\n",
                    name, double(bodyBytes) / kMiB, qPrintable(f.outcome), double(f.peakExtra) / kMiB,
                    double(f.peakExtra) / double(bodyBytes), static_cast<long long>(f.longestBlockMs),
                    double(f.afterExtra) / kMiB, double(f.baseline) / kMiB, static_cast<long long>(f.elapsedMs),
                    withinMs ? qPrintable(QStringLiteral(" (goal <= %1)").arg(withinMs)) : "",
                    !judged ? "(no goal)" : met ? "ok" : "MISSED");
    };
    if (!roundsOnly) {
        const Churn churn = imageChurnSideBySide();
        const bool churnMet = churn.here && churn.peer && churn.here->ms <= 1.5 * churn.peer->ms
            && churn.here->framesMapped <= churn.peer->framesMapped;
        pass = pass && churnMet;
        if (churn.here && churn.peer) {
            std::printf("image churn, 200 frames of 1920x1080: %.1f ms here, %.1f ms with the allocator at its defaults "
                        "(image_churn_peer): %.2fx (goal <= 1.5x); frames mapped on their own: %d here, %d there "
                        "(goal: no more)  %s\n",
                        churn.here->ms, churn.peer->ms, churn.here->ms / churn.peer->ms, churn.here->framesMapped,
                        churn.peer->framesMapped, churnMet ? "ok" : "MISSED");
        } else {
            std::printf("image churn: this program or image_churn_peer did not run  MISSED\n");
        }
        const qint64 cap = 32 * kMiB;
        net::HttpSession session;
        session.setMaxBodySize(cap);
        session.setTimeout(120);
        const QUrl largeUrl = large->url();
        platform::Settings::shared().set(QStringLiteral("server.production.url"),
                                         largeUrl.toString(QUrl::RemovePath));
        net::HttpSession::shared().setTimeout(120);
        report("31 MiB list, records", body.size(), measure(recordList(largeUrl.path())), true, true);
        app::setBaseURL(empty->url().toString(QUrl::RemovePath));
        report("31.9 MiB of {}, records", empties.size(), measure(recordList<LooseRecord>(empty->url().path())), false,
               true, 1000);
        app::setBaseURL(largeUrl.toString(QUrl::RemovePath));
        report("31 MiB reply, whole", body.size(), measure(wholeReply(largeUrl.path())), false, true);
        for (std::size_t i = 0; i < std::size(shapes); ++i) {
            app::setBaseURL(dense[i]->url().toString(QUrl::RemovePath));
            report(shapes[i].first, shapes[i].second.size(), measure(wholeReply(dense[i]->url().path())), false, true);
        }
        app::setBaseURL(largeUrl.toString(QUrl::RemovePath));
        report("31 MiB list, one tree", body.size(), measure(wholeTree(session, largeUrl)), false, false);
        report("endless chunked list", cap, measure(wholeTree(session, endless->url())), false, true);
    }
    const QString here = QCoreApplication::applicationFilePath();
    for (std::size_t i = 0; i < atOnce.size(); ++i) {
        const AtOnce& item = atOnce[i];
        const QUrl url = atOnceServers[i]->url();
        const Rounds rounds = roundsIn(here, url, item.readAlone);
        const bool met = rounds.ran && rounds.asAlone && rounds.growth() <= kMiB && rounds.most() <= 16 * kMiB;
        pass = pass && met;
        std::printf("%-34s (alone: %-7s) %s (goals: no round 1 MiB past the first, all within +16 MiB)  %s\n",
                    qPrintable(item.name), item.readAlone ? "read" : "refused", qPrintable(roundsText(rounds)),
                    met ? "ok" : "MISSED");
        if (!beside.isEmpty())
            std::printf("%-34s  beside, in %s: %s\n", "", qPrintable(beside),
                        qPrintable(roundsText(roundsIn(beside, url, item.readAlone))));
        std::fflush(stdout);
    }
    QMetaObject::invokeMethod(&serverContext, [&] {
        delete large;
        delete endless;
        delete empty;
        qDeleteAll(dense);
        qDeleteAll(atOnceServers);
    }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    std::printf("%s\n", pass ? "all goals met" : "some goals missed");
    return pass ? 0 : 1;
}
