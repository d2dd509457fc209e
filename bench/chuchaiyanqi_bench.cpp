// The trip-extension form's time picker and lists.
// (a) The hour:minute sheet over a stages file of 24 hours by 60 minutes: from the file to the
//     first column shown (read, parse, the sheet's rows, layout and one rendered frame), as at
//     each opening; then the second column refilled on an hour change (one frame). Goal: under
//     10 us per entry, so that an opening fits one frame.
// (b) 2,000 extension forms of 39 fields from the reply's bytes to the first frame of the
//     pending list (parse, decode, the list's update step, layout and one rendered frame). Goal:
//     per field at most the decode bench's per-field cost (decode_bench: 2,000 rows of 20).
#include "app/chucaiyanqidan/ChuchaiyanqiLists.h"
#include "app/core/AppResponse.h"
#include "app/formlist/Stages.h"
#include "platform/net/HttpSession.h"
#include "platform/ui/StringPickerSheet.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Theme.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

QByteArray stagesBytes()
{
    nlohmann::json stages = nlohmann::json::array();
    char text[8];
    for (int h = 0; h < 24; ++h) {
        std::snprintf(text, sizeof text, "%02d", h);
        const std::string hour = text;
        nlohmann::json grades = nlohmann::json::array();
        for (int m = 0; m < 60; ++m) {
            std::snprintf(text, sizeof text, "%02d", m);
            grades.push_back({{"StageID", hour}, {"GradeID", hour + text}, {"Name", text}});
        }
        stages.push_back({{"StageID", hour}, {"Name", hour}, {"GetGradeInfoDto", grades}});
    }
    return QByteArray::fromStdString(nlohmann::json{{"GetStageInfoDto", stages}}.dump(1));
}

constexpr int kStageEntries = 24 + 24 * 60;

struct StagesFile {
    StagesFile()
    {
        QFile file(dir.filePath(QStringLiteral("stages.json")));
        file.open(QIODevice::WriteOnly);
        file.write(stagesBytes());
        path = file.fileName();
    }
    QTemporaryDir dir;
    QString path;
};

// One opening: the file read anew, the sheet built, laid out and drawn once.
void BM_StagesSheetFirstColumn(benchmark::State& state)
{
    StagesFile file;
    QImage frame(375, 812, QImage::Format_ARGB32_Premultiplied);
    std::size_t entries = 0;
    for (auto _ : state) {
        const auto rows = app::loadStagePickerData(file.path);
        entries = rows.size();
        ui::StringPickerSheet sheet(QStringLiteral("选择时分"));
        sheet.setLinkedRows(rows, 2);
        sheet.setFirstIndex(0);
        sheet.view()->resize(375, 812);
        sheet.view()->render(&frame);
    }
    state.counters["entries"] = double(entries);
    state.counters["us_per_entry"] =
        benchmark::Counter(double(state.iterations()) * kStageEntries, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StagesSheetFirstColumn)->Unit(benchmark::kMillisecond);

// An hour change: the minutes column refilled and both columns drawn again (what an hour change
// repaints; the backdrop and the title bar stay as they were).
void BM_StagesSheetHourChange(benchmark::State& state)
{
    StagesFile file;
    ui::StringPickerSheet sheet(QStringLiteral("选择时分"));
    sheet.setLinkedRows(app::loadStagePickerData(file.path), 2);
    sheet.view()->resize(375, 812);
    QImage frame(375, 812, QImage::Format_ARGB32_Premultiplied);
    int hour = 0;
    for (auto _ : state) {
        hour = (hour + 1) % 24;
        sheet.selectRow(0, hour);
        sheet.wheel(0)->render(&frame);
        sheet.wheel(1)->render(&frame, sheet.wheel(1)->pos());
    }
    state.counters["minutes_shown"] = double(sheet.rows(1).size());
    state.counters["us_per_entry"] =
        benchmark::Counter(double(state.iterations()) * 60, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StagesSheetHourChange)->Unit(benchmark::kMicrosecond);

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
