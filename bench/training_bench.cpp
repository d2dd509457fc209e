// A training reply of 2,000 courses with three sub-projects each, fetched over loopback HTTP as
// the training screen fetches it (the record decoded straight from the reply) and listed (each
// course put into a list cell as the table does); goal: within 1.3x of decode_bench's time per
// byte. And a salary line of 50 sub-items opened and closed; goal: under 20 us per child cell.
#include "ListBench.h"
#include "app/pay/SalaryInfoViewController.h"
#include "app/training/TrainingRecords.h"
#include "app/training/TrainingRecordsTableViewCell.h"
#include "platform/foundation/Log.h"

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

// The training screen's request for one year's courses, its record's courses handed on as the
// rows (the screen keeps a copy of the record, as this does).
const bench::Fetch<app::training::Detailone> fetchCourses =
    [](app::ListSuccess<app::training::Detailone> success, app::Failure failure) {
        app::training::fetchTrainingRecords(
            QStringLiteral("00012345"), QStringLiteral("2026"),
            [success = std::move(success)](const app::training::TrainingRecordsDataModel& record) {
                std::vector<app::training::Detailone> courses =
                    record.details.value_or(std::vector<app::training::Detailone>{});
                success(courses);
            },
            std::move(failure));
    };

void BM_TrainingFetchAndList(benchmark::State& state)
{
    const QByteArray body = makeTrainingReply();
    app::training::TrainingRecordsTableViewCell cell;
    std::size_t listed = 0;
    bench::fetchAtEachIteration<app::training::Detailone>(
        state, body, fetchCourses, [&](std::vector<app::training::Detailone>& courses) {
            listed = 0;
            for (const auto& course : courses) {
                cell.TrainingRecordsSub = course;
                cell.configure();
                ++listed;
            }
            benchmark::DoNotOptimize(listed);
        });
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
    state.counters["courses"] = double(listed);
}
BENCHMARK(BM_TrainingFetchAndList)->Unit(benchmark::kMillisecond);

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

OA_BENCH_MAIN(platform::log::setSink([](const QString&) {}))
