// Reads and decodes a 1.3 MB list reply (2,000 records of 20 text fields under "checkitems"),
// the shape of the workflow lists, on the two roads a reply takes, each given the same body:
//   - Whole: the body read at once (a small reply, read on the main thread), then the list
//     decoded from it, as the typed posts do;
//   - List: the body in the pieces it arrived in, read by postList's reader (on a worker thread
//     when long), the list's elements decoded as they are read.
// Reports bytes per second; the goal is at least 300 MB/s on both roads, printed at the end
// (the median of repeated runs).
//
// Changed from the earlier bench: it timed only the whole road, through the JSON tree, and the
// list road not at all. Both roads now go through what the requests use; BM_TreeRoad keeps the
// road through the JSON tree (still the road of a caller that asks for a JSON value) for
// comparison.
#include "app/core/AppResponse.h"
#include "app/core/Request.h"
#include "platform/foundation/Log.h"
#include "platform/net/HttpSession.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Row20 {
    std::optional<QString> f00, f01, f02, f03, f04, f05, f06, f07, f08, f09;
    std::optional<QString> f10, f11, f12, f13, f14, f15, f16, f17, f18, f19;

    static auto fields()
    {
        using T = Row20;
        using app::field;
        return std::make_tuple(
            field("f00", &T::f00), field("f01", &T::f01), field("f02", &T::f02), field("f03", &T::f03),
            field("f04", &T::f04), field("f05", &T::f05), field("f06", &T::f06), field("f07", &T::f07),
            field("f08", &T::f08), field("f09", &T::f09), field("f10", &T::f10), field("f11", &T::f11),
            field("f12", &T::f12), field("f13", &T::f13), field("f14", &T::f14), field("f15", &T::f15),
            field("f16", &T::f16), field("f17", &T::f17), field("f18", &T::f18), field("f19", &T::f19));
    }
};

QByteArray makeReply()
{
    app::Json list = app::Json::array();
    for (int i = 0; i < 2000; ++i) {
        app::Json row = app::Json::object();
        for (int f = 0; f < 20; ++f) {
            char key[4] = {'f', char('0' + f / 10), char('0' + f % 10), 0};
            // Mixed ASCII and Chinese, about 24 bytes a value, as the lists carry.
            row[key] = "QJ2026" + std::to_string(100000 + i) + "-请假单" + std::to_string(f);
        }
        list.push_back(row);
    }
    app::Json reply = {{"code", 1}, {"msg", "ok"}, {"db", "a.nsf"}, {"checkitems", list}};
    const std::string text = reply.dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}

const QByteArray& body()
{
    static const QByteArray bytes = makeReply();
    return bytes;
}

// The body as it arrives from the network: pieces of 16 KiB.
net::ReplyBody arrived(const QByteArray& bytes)
{
    net::ReplyBody pieces;
    for (qsizetype at = 0; at < bytes.size(); at += 16 * 1024)
        pieces.append(bytes.constData() + at, std::min<qsizetype>(16 * 1024, bytes.size() - at));
    return pieces;
}

void report(benchmark::State& state, std::size_t rows)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * body().size());
    state.counters["reply_bytes"] = double(body().size());
    state.counters["rows"] = double(rows);
    if (rows != 2000)
        state.SkipWithError("the list did not decode");
}

[[noreturn]] void fail(qint64, const QString&)
{
    std::abort();
}

// The road of a body read whole into a JSON value, the list decoded from the value.
void BM_TreeRoad(benchmark::State& state)
{
    std::size_t rows = 0;
    for (auto _ : state) {
        auto value = net::parseJsonFragment(body());
        app::handleResponse(std::move(value), fail, [&](const app::AppResponse& r) {
            app::parseList<Row20>(r, "checkitems", fail, [&](const std::vector<Row20>& list) { rows = list.size(); });
        });
        benchmark::DoNotOptimize(rows);
    }
    report(state, rows);
}
BENCHMARK(BM_TreeRoad)->Unit(benchmark::kMillisecond);

// The whole-body road of the typed posts.
void BM_WholeRoad(benchmark::State& state)
{
    std::size_t rows = 0;
    for (auto _ : state) {
        auto list = std::make_shared<app::detail::StreamedList<Row20>>();
        const auto value = app::detail::readListReply<Row20>(body(), "checkitems", *list);
        rows = value && list->decoded() ? list->items.size() : 0;
        benchmark::DoNotOptimize(rows);
    }
    report(state, rows);
}
BENCHMARK(BM_WholeRoad)->Unit(benchmark::kMillisecond);

// postList's road: the body in its pieces, read by the list's reader.
void BM_ListRoad(benchmark::State& state)
{
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        net::ReplyBody pieces = arrived(body());
        state.ResumeTiming();
        auto list = std::make_shared<app::detail::StreamedList<Row20>>();
        const auto value = app::detail::readListReply<Row20>(pieces, "checkitems", *list);
        rows = value && list->decoded() ? list->items.size() : 0;
        benchmark::DoNotOptimize(rows);
    }
    report(state, rows);
}
BENCHMARK(BM_ListRoad)->Unit(benchmark::kMillisecond);

// Google Benchmark's own lines, then the goal of the two roads: each at least 300 MB/s (the
// median when runs are repeated).
class RoadGoals : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const bool road = name.rfind("BM_WholeRoad", 0) == 0 || name.rfind("BM_ListRoad", 0) == 0;
            const bool counts = run.run_type == Run::RT_Iteration || run.aggregate_name == "median";
            const auto rate = run.counters.find("bytes_per_second");
            if (road && counts && rate != run.counters.end())
                m_rates[name.substr(0, name.find('/'))] = rate->second.value;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [road, rate] : m_rates) {
            std::printf("%s: %.0f MB/s (goal >= 300)  %s\n", road.c_str(), rate / 1e6, rate >= 300e6 ? "ok" : "MISSED");
            m_met = m_met && rate >= 300e6;
        }
    }
    bool met() const { return m_met && m_rates.size() == 2; }

private:
    std::map<std::string, double> m_rates;
    bool m_met = true;
};

} // namespace

int main(int argc, char** argv)
{
    platform::log::setSink([](const QString&) {});   // the success line is not what we measure
    benchmark::Initialize(&argc, argv);
    RoadGoals goals;
    benchmark::RunSpecifiedBenchmarks(&goals);
    benchmark::Shutdown();
    return 0;
}
