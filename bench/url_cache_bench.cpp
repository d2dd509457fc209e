// GETs through the shared URL cache, against a stand-in server on loopback in the same process:
//   BM_CacheHit/<KiB>      time of a GET answered from a fresh stored copy (max-age), 1 KiB and
//                          1 MiB; the counter `sent` is the requests the server saw (1: only the
//                          first went out);
//   BM_FetchedAndStored    time of a GET of 1 MiB that goes to the network and stores its copy
//                          (the session ignoring stored copies): what keeping a copy costs;
//   BM_Revalidated/<kind>  200 GETs of a 1 MiB reply with an ETag (0) or a Last-Modified (1), the
//                          server answering 304 to a conditional request: `bodies` is the bodies
//                          it sent (1 when the copy is revalidated), `stalled` the GETs that did
//                          not complete within 10 s;
//   BM_FreshByExpires      200 GETs of a reply whose Expires (an HTTP date, "GMT") is an hour
//                          ahead: `sent` is the requests the server saw (1 when Expires is read);
//   BM_PastTheCap          a 25 MiB reply under the program's 20 MiB cache: `stored` is 1 when a
//                          copy was kept, `cache_MiB` what the cache then holds.
// The same source builds against an earlier HttpSession; bench/url_cache_compare.sh runs two or
// three builds of it, turn about.
//
//     build/release/bench/url_cache_bench
#include "httpserver/TestServer.h"
#include "platform/net/HttpSession.h"
#include "platform/net/SharedUrlCache.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocale>
#include <QNetworkDiskCache>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <optional>

namespace {

constexpr qint64 kProgramCacheBytes = 20 * 1024 * 1024;   // as the program installs it
constexpr int kRepeated = 200;

support::TestServer& server()
{
    static support::TestServer* instance = [] {
        auto* s = new support::TestServer;
        s->setRecordLimits(100000, qsizetype(1) << 20);
        return s;
    }();
    return *instance;
}

// A cache of the program's size in a folder of its own, for one benchmark.
class Cache {
public:
    Cache() { net::HttpSession::installSharedCache(0, kProgramCacheBytes, m_folder.path()); }
    ~Cache() { net::SharedUrlCache::uninstall(); }

private:
    QTemporaryDir m_folder;
};

// One GET, waited for (at most 10 s): the reply, or nothing when it did not complete.
std::optional<net::HttpResponse> get(net::HttpSession& session, const QUrl& url)
{
    auto got = std::make_shared<std::optional<net::HttpResponse>>();
    session.get(url, [got](const net::HttpResponse& response) { *got = response; });
    QElapsedTimer waited;
    waited.start();
    while (!got->has_value() && waited.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return *got;
}

QByteArray httpDate(const QDateTime& when)
{
    return QLocale::c().toString(when.toUTC(), u"ddd, dd MMM yyyy hh:mm:ss 'GMT'").toLatin1();
}

support::HeaderList headers(std::initializer_list<std::pair<QByteArray, QByteArray>> list)
{
    support::HeaderList out;
    for (const auto& [name, value] : list)
        out.append(qMakePair(name, value));
    return out;
}

void BM_CacheHit(benchmark::State& state)
{
    const Cache cache;
    const QString path = QStringLiteral("/hit-%1").arg(state.range(0));
    const QByteArray body(qsizetype(state.range(0)) << 10, 'h');
    server().reply(path, {200, body, headers({{"Content-Type", "image/jpeg"}, {"Cache-Control", "max-age=600"}})});
    server().clearRequests();
    net::HttpSession session;
    const QUrl url = server().url(path);
    if (const auto first = get(session, url); !first || first->body.size() != body.size()) {
        state.SkipWithError("the first GET failed");
        return;
    }
    for (auto _ : state) {
        const auto got = get(session, url);
        if (!got || got->body.size() != body.size()) {
            state.SkipWithError("a GET failed");
            break;
        }
    }
    state.counters["sent"] = double(server().requestsTo(path).size());
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_CacheHit)->Arg(1)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FetchedAndStored(benchmark::State& state)
{
    const Cache cache;
    const QString path = QStringLiteral("/stored");
    const QByteArray body(1 << 20, 's');
    server().reply(path, {200, body, headers({{"Content-Type", "image/jpeg"}, {"Cache-Control", "max-age=600"}})});
    net::HttpSession session;
    session.setCachePolicy(net::HttpSession::CachePolicy::ReloadIgnoringCache);
    const QUrl url = server().url(path);
    for (auto _ : state) {
        const auto got = get(session, url);
        if (!got || got->body.size() != body.size()) {
            state.SkipWithError("a GET failed");
            break;
        }
    }
    QNetworkDiskCache* disk = net::SharedUrlCache::disk();
    state.counters["stored"] = disk && disk->metaData(url).isValid() ? 1 : 0;
}
BENCHMARK(BM_FetchedAndStored)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Revalidated(benchmark::State& state)
{
    const bool byDate = state.range(0) == 1;
    const Cache cache;
    const QString path = byDate ? QStringLiteral("/last-modified") : QStringLiteral("/etag");
    const QByteArray body(1 << 20, 'r');
    const auto replyHeaders = byDate
        ? headers({{"Content-Type", "image/jpeg"}, {"Last-Modified", httpDate(QDateTime::currentDateTimeUtc().addDays(-1))}})
        : headers({{"Content-Type", "image/jpeg"}, {"ETag", "\"v1\""}});
    int bodies = 0;
    server().handle(path, [&](const support::RecordedRequest& request) {
        if (!request.header("If-None-Match").isEmpty() || !request.header("If-Modified-Since").isEmpty())
            return support::TestReply{304, {}, replyHeaders};
        ++bodies;
        return support::TestReply{200, body, replyHeaders};
    });
    int stalled = 0;
    int wrong = 0;
    for (auto _ : state) {
        net::HttpSession session;
        for (int i = 0; i < kRepeated; ++i) {
            const auto got = get(session, server().url(path));
            stalled += !got;
            wrong += got && got->body != body;
        }
    }
    state.counters["bodies"] = bodies;
    state.counters["stalled"] = stalled;
    state.counters["wrong_body"] = wrong;
}
BENCHMARK(BM_Revalidated)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FreshByExpires(benchmark::State& state)
{
    const Cache cache;
    const QString path = QStringLiteral("/expires");
    const QByteArray body(64 << 10, 'e');
    server().reply(path, {200, body, headers({{"Content-Type", "image/jpeg"},
                                              {"Expires", httpDate(QDateTime::currentDateTimeUtc().addSecs(3600))}})});
    server().clearRequests();
    int failed = 0;
    for (auto _ : state) {
        net::HttpSession session;
        for (int i = 0; i < kRepeated; ++i) {
            const auto got = get(session, server().url(path));
            failed += !got || got->body != body;
        }
    }
    state.counters["sent"] = double(server().requestsTo(path).size());
    state.counters["failed"] = failed;
}
BENCHMARK(BM_FreshByExpires)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PastTheCap(benchmark::State& state)
{
    const Cache cache;
    const QString path = QStringLiteral("/large");
    const QByteArray body(25 << 20, 'l');
    server().reply(path, {200, body, headers({{"Content-Type", "image/jpeg"}, {"Cache-Control", "max-age=600"}})});
    const QUrl url = server().url(path);
    bool whole = true;
    for (auto _ : state) {
        net::HttpSession session;
        const auto got = get(session, url);
        whole = whole && got && got->body.size() == body.size();
    }
    QNetworkDiskCache* disk = net::SharedUrlCache::disk();
    state.counters["stored"] = disk && disk->metaData(url).isValid() ? 1 : 0;
    state.counters["cache_MiB"] = disk ? double(disk->cacheSize()) / (1 << 20) : 0;
    state.counters["whole"] = whole ? 1 : 0;
}
BENCHMARK(BM_PastTheCap)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
