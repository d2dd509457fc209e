// A training reply of 2,000 courses with three sub-projects each, parsed, decoded and listed
// (each course put into a list cell as the table does); goal: within 1.3x of decode_bench's
// time per byte. And a salary line of 50 sub-items opened and closed; goal: under 20 us per
// child cell.
#include "app/core/AppResponse.h"
#include "app/pay/SalaryInfoViewController.h"
#include "app/training/TrainingRecords.h"
#include "app/training/TrainingRecordsTableViewCell.h"
#include "platform/foundation/Log.h"
#include "platform/net/HttpSession.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

QByteArray makeTrainingReply()
{
    app::Json courses = app::Json::array();
    const char* keys[] = {"begdate", "begtime", "classmode", "company", "ename", "enddate", "endtime",
                          "ifpass", "lecturer", "real_time", "trainclass", "traintype", "vol", "pernr"};
    for (int i = 0; i < 2000; ++i) {
        app::Json subs = app::Json::array();
        for (int s = 0; s < 3; ++s) {
            app::Json sub = app::Json::object();
            for (const char* key : keys)
                sub[key] = std::string(key) + "-" + std::to_string(i) + "-课程" + std::to_string(s);
            subs.push_back(sub);
        }
        courses.push_back({{"trainname", "安全生产管理培训第" + std::to_string(i) + "期"},
                           {"enddate", "2026/03/12"}, {"real_time", "8"}, {"subproject", subs}});
    }
    app::Json reply = {{"code", 1}, {"msg", "ok"}, {"alltimetotal", "16000"}, {"details", courses}};
    const std::string text = reply.dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}

void BM_TrainingDecodeAndList(benchmark::State& state)
{
    const QByteArray body = makeTrainingReply();
    app::training::TrainingRecordsTableViewCell cell;
    std::size_t listed = 0;
    for (auto _ : state) {
        auto value = net::parseJsonFragment(body);
        app::handleResponse(std::move(value), [](qint64, const QString&) { std::abort(); },
                            [&](const app::AppResponse& r) {
                                app::training::decodeTrainingRecords(
                                    r,
                                    [&](const app::training::TrainingRecordsDataModel& record) {
                                        listed = 0;
                                        for (const auto& course : *record.details) {
                                            cell.TrainingRecordsSub = course;
                                            cell.configure();
                                            ++listed;
                                        }
                                    },
                                    [](qint64, const QString&) { std::abort(); });
                            });
        benchmark::DoNotOptimize(listed);
        QCoreApplication::sendPostedEvents();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
    state.counters["reply_bytes"] = double(body.size());
    state.counters["courses"] = double(listed);
}
BENCHMARK(BM_TrainingDecodeAndList)->Unit(benchmark::kMillisecond);

void BM_OpenSalaryLineOf50(benchmark::State& state)
{
    app::pay::SalaryDetail statement;
    app::pay::ListDetails line;
    line.title = QStringLiteral("应发合计");
    line.data = QStringLiteral("12,860.00");
    for (int i = 0; i < 50; ++i)
        line.subproject.push_back({QStringLiteral("项目%1").arg(i), QStringLiteral("%1.00").arg(i * 10)});
    statement.details = {line};
    app::pay::SalaryInfoViewController screen;
    screen.view()->resize(375, 812);
    screen.showResult(statement);
    ui::ExpandableTableView* table = screen.tableView();
    for (auto _ : state) {
        table->open(0);
        table->close(0);
        // The event loop's turn between two taps: pending layout and deletion work runs.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["per_child"] = benchmark::Counter(double(state.iterations()) * 50,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpenSalaryLineOf50)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::log::setSink([](const QString&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
