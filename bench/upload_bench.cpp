// A large photo upload through the session: the time from postMultipart to its reply, for one
// file part of 1, 8 and 32 MiB, to a stand-in server on loopback in the same process (its reading
// of the request is in the time; it is the same whatever the session does). Items are bytes, so
// bytes/s reads as the upload's rate. No goal: it shows whether a change to how the session hands
// a body to Qt makes uploads slower.
//
//     build/release/bench/upload_bench
#include "httpserver/TestServer.h"
#include "platform/net/HttpSession.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <benchmark/benchmark.h>

namespace {

support::TestServer& server()
{
    static support::TestServer* instance = [] {
        auto* s = new support::TestServer;
        s->setRecordLimits(1, qsizetype(64) << 20);
        s->reply(QStringLiteral("/upload"), R"({"code":1,"httpurl":"http://x/1.jpg"})");
        return s;
    }();
    return *instance;
}

void BM_MultipartUpload(benchmark::State& state)
{
    const QByteArray photo(qsizetype(state.range(0)) << 20, 'p');
    net::HttpSession session;
    const QUrl url = server().url(QStringLiteral("/upload"));
    for (auto _ : state) {
        bool done = false;
        QString failed;
        session.postMultipart(url, {{"file", photo, QStringLiteral("a.jpg"), "image/*"}},
                              [&](const net::HttpResponse& response) {
                                  done = true;
                                  if (response.transportError)
                                      failed = response.errorString.isEmpty() ? QStringLiteral("?") : response.errorString;
                              });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!failed.isEmpty()) {
            state.SkipWithError(("upload failed: " + failed.toStdString()).c_str());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * photo.size());
}
BENCHMARK(BM_MultipartUpload)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
