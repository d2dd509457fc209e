// 2,000 trip-extension forms of 39 fields from the reply's bytes to the first frame of the
// pending list (parse, decode, the list's update step, layout and one rendered frame), with the
// parse and decode parts alone. Goal: per field at most the decode bench's per-field cost
// (decode_bench: 2,000 rows of 20). The form's hour:minute sheet is stages_bench's.
#include "app/chucaiyanqidan/ChuchaiyanqiLists.h"
#include "app/core/AppResponse.h"
#include "platform/net/HttpSession.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Theme.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <memory>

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
    return QByteArray::fromStdString(nlohmann::json{{"code", 1}, {"msg", "ok"}, {"checkitems", items}}.dump());
}

// The pending list: it loads only when it appears, so nothing here reaches the network.
void BM_ChuchaiyanqiListFirstFrame(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QByteArray bytes = listBytes(count);
    auto list = std::make_unique<app::DaishenpiCCYQViewController>();
    list->view()->resize(375, 812 - 64 - 44);
    list->view()->show();
    QImage frame(list->view()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto reply = net::parseJsonFragment(bytes);
        auto response = reply ? app::AppResponse::from(std::move(*reply)) : std::nullopt;
        bool loaded = false;
        if (response)
            app::parseList<app::ChuchaiyanqiData>(*response, "checkitems", [](qint64, const QString&) {},
                                                  [&](const std::vector<app::ChuchaiyanqiData>& rows) {
                                                      list->showRows(rows);
                                                      loaded = true;
                                                  });
        if (!loaded)
            state.SkipWithError("the reply did not decode");
        list->tableView()->layoutIfNeeded();
        list->view()->render(&frame);
    }
    state.counters["rows"] = list->viewModel().count();
    state.counters["reply_kib"] = bytes.size() / 1024.0;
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
        auto reply = net::parseJsonFragment(bytes);
        auto response = reply ? app::AppResponse::from(std::move(*reply)) : std::nullopt;
        if (response)
            app::parseList<app::ChuchaiyanqiData>(*response, "checkitems", [](qint64, const QString&) {},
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

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::Theme::install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
