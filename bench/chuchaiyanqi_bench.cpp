// 2,000 trip-extension forms of 39 fields from the reply's bytes to the first frame of the
// pending list, through the road the list's reply takes: the request goes out through postList
// (fetchChuchaiyanqiList) to a loopback HTTP server, whose reply is read and decoded by
// postList's reader (on a worker thread, the reply being long), and the list's update step,
// layout and one rendered frame follow. The rows the list shows from its package file before the
// reply comes are not part of it. Beside it, the reader's parse and decode alone, and the parse
// alone. Goal: per field at most the decode bench's per-field cost (decode_bench: 2,000 rows of
// 20). The form's hour:minute sheet is stages_bench's.
//
// Changed from the earlier bench: the first frame was timed from a body already in memory, read
// whole into a JSON tree and decoded with parseList, a road the list does not take; it is now
// timed over loopback HTTP through postList ("bytes_to_frame_ms" runs from the moment the server
// has written the reply). The parse and decode alone is postList's reader on the whole body (the
// typed posts' road, as decode_bench's whole road), no longer the tree and parseList; the parse
// alone is the reader's document, no longer a JSON tree.
#include "ListBench.h"
#include "app/chucaiyanqidan/ChuchaiyanqiData.h"
#include "app/chucaiyanqidan/ChuchaiyanqiLists.h"
#include "app/core/Request.h"
#include "app/formlist/FormListKey.h"
#include "platform/foundation/Log.h"
#include "platform/net/JsonDocument.h"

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
    Screen screen([](auto success, app::Failure failure) {
        app::fetchChuchaiyanqiList(app::formListKeyText(app::FormListKey::pending), std::move(success),
                                   std::move(failure));
    });
    screen.timeFirstFrame(state, listBytes(count));
    state.counters["ns_per_field"] = benchmark::Counter(double(state.iterations()) * count * 39,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChuchaiyanqiListFirstFrame)->Arg(2000)->Unit(benchmark::kMillisecond);

// The parse and decode alone, the part the decode bench measures: postList's reader on the
// whole body.
void BM_ChuchaiyanqiParseAndDecode(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QByteArray bytes = listBytes(count);
    std::size_t rows = 0;
    for (auto _ : state) {
        app::detail::StreamedList<app::ChuchaiyanqiData> list;
        const auto value = app::detail::readListReply<app::ChuchaiyanqiData>(bytes, "checkitems", list);
        rows = value && list.decoded() ? list.items.size() : 0;
        benchmark::DoNotOptimize(rows);
    }
    if (rows != std::size_t(count))
        state.SkipWithError("the reply did not decode");
    state.counters["ns_per_field"] = benchmark::Counter(double(state.iterations()) * count * 39,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChuchaiyanqiParseAndDecode)->Arg(2000)->Unit(benchmark::kMillisecond);

// The reader's parse alone (the document the records are decoded from), to show how the whole
// splits between parsing and decoding.
void BM_ChuchaiyanqiParseOnly(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QByteArray bytes = listBytes(count);
    for (auto _ : state) {
        net::JsonDocument document;
        if (!document.read(bytes))
            state.SkipWithError("the reply did not parse");
        benchmark::DoNotOptimize(document.root());
    }
    state.counters["ns_per_field"] = benchmark::Counter(double(state.iterations()) * count * 39,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChuchaiyanqiParseOnly)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

// The success line is not what we measure.
OA_BENCH_MAIN(platform::log::setSink([](const QString&) {}))
