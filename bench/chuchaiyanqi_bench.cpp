// 2,000 trip-extension forms of 39 fields from the reply's bytes to the first frame of the
// pending list (parse, decode, the list's update step, layout and one rendered frame), with the
// parse and decode parts alone. Goal: per field at most the decode bench's per-field cost
// (decode_bench: 2,000 rows of 20). The form's hour:minute sheet is stages_bench's. The reply
// is read whole and decoded with parseList, not read by postList's reader over HTTP as the list
// itself gets its rows.
#include "ListBench.h"
#include "app/chucaiyanqidan/ChuchaiyanqiLists.h"

namespace {

QByteArray listBytes(int rows)
{
    static const char* const keys[] = {
        "applyman",    "applyname",   "applyno",     "costcenter",  "applyunit",   "date_1",     "date_2",
        "date_3",      "date_4",      "days",        "days_1",      "delaydesc",   "delydays_1", "delydays_2",
        "delydays_3",  "delyedate_1", "delyedate_2", "delyedate_3", "delysdate_1", "delysdate_2", "delysdate_3",
        "endtime_1",   "form",        "frmno",       "frmstate",    "fromtime_1",  "inumber",    "inumber_1",
        "inumber_2",   "inumber_3",   "nextsigner",  "place",       "plant",       "position",   "totaldays",
        "agentname_1", "chucrq",      "chucts",      "qcnumber"};
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < rows; ++i) {
        nlohmann::json row = nlohmann::json::object();
        for (const char* key : keys)
            row[key] = "CCYQ2026" + std::to_string(100000 + i) + "-延期" + std::to_string(key[0] % 10);
        items.push_back(row);
    }
    return bench::checkitemsReply(items);
}

using Screen = bench::PendingListScreen<app::DaishenpiCCYQViewController, app::ChuchaiyanqiData>;

void BM_ChuchaiyanqiListFirstFrame(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QByteArray bytes = listBytes(count);
    Screen screen;
    showAtEachIteration(state, screen, bytes);
    state.counters["ns_per_field"] = benchmark::Counter(double(state.iterations()) * count * 39,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChuchaiyanqiListFirstFrame)->Arg(2000)->Unit(benchmark::kMillisecond);

// The parse and decode alone, the part the decode bench measures.
void BM_ChuchaiyanqiParseAndDecode(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QByteArray bytes = listBytes(count);
    std::size_t rows = 0;
    for (auto _ : state) {
        bench::decodeRows<app::ChuchaiyanqiData>(bytes,
                                                 [&](const std::vector<app::ChuchaiyanqiData>& r) { rows = r.size(); });
        benchmark::DoNotOptimize(rows);
    }
    state.counters["ns_per_field"] = benchmark::Counter(double(state.iterations()) * count * 39,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChuchaiyanqiParseAndDecode)->Arg(2000)->Unit(benchmark::kMillisecond);

// The JSON parse alone, to show how the whole splits between parsing and decoding.
void BM_ChuchaiyanqiParseOnly(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QByteArray bytes = listBytes(count);
    for (auto _ : state) {
        auto reply = net::parseJsonFragment(bytes);
        benchmark::DoNotOptimize(reply);
    }
    state.counters["ns_per_field"] = benchmark::Counter(double(state.iterations()) * count * 39,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChuchaiyanqiParseOnly)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

OA_BENCH_MAIN()
