// Parse and decode a 1 MB list reply (2,000 records of 20 text fields under "checkitems"), the
// shape of the workflow lists. Reports bytes per second; the goal is at least 100 MB/s.
#include "app/core/AppResponse.h"
#include "platform/foundation/Log.h"
#include "platform/net/HttpSession.h"

#include <benchmark/benchmark.h>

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

void BM_ParseAndDecodeList(benchmark::State& state)
{
    const QByteArray body = makeReply();
    std::size_t rows = 0;
    for (auto _ : state) {
        auto value = net::parseJsonFragment(body);
        app::handleResponse(std::move(value), [](qint64, const QString&) { std::abort(); },
                            [&](const app::AppResponse& r) {
                                app::parseList<Row20>(r, "checkitems", [](qint64, const QString&) { std::abort(); },
                                                      [&](const std::vector<Row20>& list) { rows = list.size(); });
                            });
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
    state.counters["reply_bytes"] = double(body.size());
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ParseAndDecodeList)->Unit(benchmark::kMillisecond);

// The JSON parse alone, to show how the whole splits between parsing and decoding.
void BM_ParseOnly(benchmark::State& state)
{
    const QByteArray body = makeReply();
    for (auto _ : state) {
        auto value = net::parseJsonFragment(body);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    platform::log::setSink([](const QString&) {});   // the success line is not what we measure
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
