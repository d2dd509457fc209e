// Sampling records: opening a step screen with a full picture cache, and decoding a lookup.
//
//  - BM_OpenStep/0 and /1000: a step screen pushed and shown (load, layout, the first turn of the
//    event loop) with an empty picture cache and with 1,000 pictures (40 KB each) in the disk
//    cache. The screen empties the cache as it loads; the goal is at most 1.2x the time with an
//    empty cache, so that the emptying never holds up the window. The cache is filled again
//    between rounds, outside the timing, and the worker that deletes the old files is waited for
//    there too. The screen's form-name request goes to a loopback server that never answers, so
//    no reply lands inside the timing. The ratio is that of the medians: on a shared machine a
//    round now and then loses the processor, which says nothing of the cache.
//  - BM_CacheReset/0 and /1000: the cache emptying alone, for the split.
//  - BM_LookupDecode: a lookup reply of 2,000 records, read as the lookup reads it (each record
//    decoded as the body is read, no tree of the whole list). BM_ReferenceDecode reads the body
//    of decode_bench (2,000 records of 20 text fields) the same way, in the same run; the goal is
//    at least 80% of its bytes per second (processor time, as decode_bench counts it). The ratio
//    is printed at the end.
//
//     build/release/bench/sample_bench
#include "app/core/Request.h"
#include "app/core/Server.h"
#include "app/sample/SampleStepScreens.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/JsonMemberStream.h"
#include "platform/net/ReplyBody.h"
#include "platform/ui/ImageDownloader.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Theme.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThreadPool>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Bytes per second each decoding case reached, and seconds per opening of the step screen, for
// the ratios printed at the end.
std::map<std::string, double>& rates()
{
    static std::map<std::string, double> values;
    return values;
}

// Writes `count` picture files into the downloader's disk folder, as many loaded pictures leave.
// They go to the disk before the timing starts: pictures in a real cache were written long ago,
// and the system writing these back during the timing would be counted against the screen.
void fillCache(int count)
{
    static const QByteArray bytes = [] {
        QByteArray data(40 * 1024, Qt::Uninitialized);
        std::mt19937 random(7);
        for (char& c : data)
            c = char(random());
        return data;
    }();
    const QString folder = ui::ImageDownloader::shared().diskFolder();
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        QFile file(folder + QStringLiteral("/%1").arg(i, 64, 16, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()
            || ::fsync(file.handle()) != 0)
            std::abort();
    }
}

// Accepts connections and never answers, so that a request stays in flight.
QTcpServer& silentServer()
{
    static QTcpServer* server = [] {
        auto* s = new QTcpServer;
        if (!s->listen(QHostAddress::LocalHost))
            std::abort();
        return s;
    }();
    return *server;
}

app::SampleList oneRecord()
{
    app::SampleData record;
    record.frmnob = QStringLiteral("QY20261202001");
    record.itemname = QStringLiteral("聚丙烯颗粒");
    record.samplinglocation = QStringLiteral("二号仓库");
    record.samplingdate = QStringLiteral("2026/12/01 09:30:00");
    record.samplingoperator = QStringLiteral("李四");
    record.plasticbinderid = QStringLiteral("FQ-0001");
    record.bccount = 3;
    record.confirmcount = 0;
    return {record};
}

void BM_OpenStep(benchmark::State& state)
{
    const int pictures = int(state.range(0));
    ui::Window window;
    window.makeKeyAndVisible();
    const app::SampleList list = oneRecord();
    std::vector<double> samples;
    for (auto _ : state) {
        state.PauseTiming();
        auto* root = new ui::ViewController;
        auto* navigation = new ui::NavigationController(root);
        window.setRootViewController(navigation);
        QApplication::processEvents();
        fillCache(pictures);
        ui::ViewController* step = app::makeSampleStepScreen(app::SampleStepKey::sampling, list);
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        navigation->push(step, false);
        QApplication::processEvents();
        samples.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

        state.PauseTiming();
        if (step->view()->isHidden())
            std::abort();
        window.setRootViewController(nullptr);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        QThreadPool::globalInstance()->waitForDone();
        state.ResumeTiming();
    }
    state.counters["pictures"] = pictures;
    std::sort(samples.begin(), samples.end());
    const double median = samples.empty() ? 0 : samples[samples.size() / 2];
    state.counters["median_ms"] = median * 1000;
    rates()["open" + std::to_string(pictures)] = median;
}
BENCHMARK(BM_OpenStep)->Arg(0)->Arg(1000)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CacheReset(benchmark::State& state)
{
    const int pictures = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        fillCache(pictures);
        state.ResumeTiming();
        ui::ImageDownloader::shared().reset();
        state.PauseTiming();
        QThreadPool::globalInstance()->waitForDone();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CacheReset)->Arg(0)->Arg(1000)->Iterations(40)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A lookup reply of 2,000 sample records, every field filled as the server sends it.
QByteArray lookupReply()
{
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < 2000; ++i) {
        const std::string n = std::to_string(100000 + i);
        list.push_back({{"accompanyflow", "王五"}, {"applyman", "张三" + n}, {"applyunit", "质检部"},
                        {"bccount", 3}, {"confirmcount", i % 4}, {"frmnob", "QY2026" + n},
                        {"itemname", "聚丙烯颗粒" + n}, {"nextsigner", "李四"}, {"plasticbinderid", "FQ-" + n},
                        {"samplingdate", "2026/12/01 09:30:00"}, {"samplinglocation", "二号仓库"},
                        {"samplingoperator", "李四"}, {"samplingtime", "2026/12/01 09:45:10"},
                        {"mage", "http://files/sample/" + n + ".jpg"}, {"mage2", ""}});
    }
    return QByteArray::fromStdString(nlohmann::json{{"code", 1}, {"msg", "ok"}, {"checkitems", list}}.dump());
}

// The body decode_bench measures: 2,000 records of 20 text fields of about 24 bytes.
struct ReferenceRow {
    std::optional<QString> f00, f01, f02, f03, f04, f05, f06, f07, f08, f09;
    std::optional<QString> f10, f11, f12, f13, f14, f15, f16, f17, f18, f19;
    OA_FIELDS(ReferenceRow, OA_FIELD(f00), OA_FIELD(f01), OA_FIELD(f02), OA_FIELD(f03), OA_FIELD(f04),
              OA_FIELD(f05), OA_FIELD(f06), OA_FIELD(f07), OA_FIELD(f08), OA_FIELD(f09), OA_FIELD(f10),
              OA_FIELD(f11), OA_FIELD(f12), OA_FIELD(f13), OA_FIELD(f14), OA_FIELD(f15), OA_FIELD(f16),
              OA_FIELD(f17), OA_FIELD(f18), OA_FIELD(f19))
};

QByteArray referenceReply()
{
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < 2000; ++i) {
        nlohmann::json row = nlohmann::json::object();
        for (int f = 0; f < 20; ++f) {
            const char key[4] = {'f', char('0' + f / 10), char('0' + f % 10), 0};
            row[key] = "QJ2026" + std::to_string(100000 + i) + "-请假单" + std::to_string(f);
        }
        list.push_back(row);
    }
    return QByteArray::fromStdString(
        nlohmann::json{{"code", 1}, {"msg", "ok"}, {"db", "a.nsf"}, {"checkitems", list}}.dump());
}

// The processor time of this thread, as decode_bench's bytes per second count it: on a shared
// machine the wall clock also counts the time other programs held the processor.
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The lookup's own reading: the body as it arrives, each record decoded as it is read.
template <class Row>
void streamedDecode(benchmark::State& state, const QByteArray& body, const char* name)
{
    std::size_t rows = 0;
    const double start = threadCpuSeconds();
    for (auto _ : state) {
        app::detail::StreamedList<Row> list;
        net::ReplyBody pieces;
        for (qsizetype at = 0; at < body.size(); at += 16 * 1024)
            pieces.append(body.constData() + at, std::min<qsizetype>(16 * 1024, body.size() - at));
        auto value = app::detail::readListReply<Row>(pieces, "checkitems", list);
        if (!value || !list.decoded())
            std::abort();
        rows = list.items.size();
        benchmark::DoNotOptimize(rows);
    }
    rates()[name] = double(state.iterations()) * double(body.size()) / (threadCpuSeconds() - start);
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
    state.counters["reply_bytes"] = double(body.size());
    state.counters["rows"] = double(rows);
}

void BM_LookupDecode(benchmark::State& state)
{
    static const QByteArray body = lookupReply();
    streamedDecode<app::SampleData>(state, body, "lookup");
}
BENCHMARK(BM_LookupDecode)->Unit(benchmark::kMillisecond);

void BM_ReferenceDecode(benchmark::State& state)
{
    static const QByteArray body = referenceReply();
    streamedDecode<ReferenceRow>(state, body, "reference");
}
BENCHMARK(BM_ReferenceDecode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The picture cache, the defaults and the secrets stay in a scratch folder.
    QTemporaryDir scratch;
    qputenv("XDG_CACHE_HOME", scratch.filePath(QStringLiteral("cache")).toUtf8());
    QApplication application(argc, argv);
    ui::Theme::install();
    platform::log::setSink([](const QString&) {});
    platform::UserDefaults::setStandardFilePath(scratch.filePath(QStringLiteral("defaults.json")));
    platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
    app::setBaseURL(QStringLiteral("http://127.0.0.1:%1/NotesAPI").arg(silentServer().serverPort()));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (rates().count("open0") && rates().count("open1000")) {
        const double ratio = rates()["open1000"] / rates()["open0"];
        std::printf("step screen opened (median): %.2f ms with 1,000 cached pictures, %.2f ms with none: %.2fx "
                    "(goal <= 1.2x) %s\n",
                    rates()["open1000"] * 1e3, rates()["open0"] * 1e3, ratio, ratio <= 1.2 ? "ok" : "MISSED");
    }
    if (rates().count("lookup") && rates().count("reference")) {
        const double ratio = rates()["lookup"] / rates()["reference"];
        std::printf("lookup decode %.1f MB/s, reference %.1f MB/s: %.0f%% (goal >= 80%%) %s\n",
                    rates()["lookup"] / 1e6, rates()["reference"] / 1e6, ratio * 100,
                    ratio >= 0.8 ? "ok" : "MISSED");
    }
    return 0;
}
