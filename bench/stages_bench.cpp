// The hour:minute sheet of the trip forms over a stages file of 24 hours by 60 minutes: from the
// file to the sheet shown with its first column (read, parse, build the linked rows, lay out
// and render one frame), and the second column refilled when another hour is chosen. The goal
// is under 10 us per entry, so that an opening fits one frame.
#include "ListBench.h"
#include "app/formlist/Stages.h"
#include "platform/ui/StringPickerSheet.h"
#include "platform/ui/ViewController.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

namespace {

QString writeStages(const QTemporaryDir& dir)
{
    nlohmann::json stages = nlohmann::json::array();
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')).toStdString(); };
    for (int h = 0; h < 24; ++h) {
        nlohmann::json grades = nlohmann::json::array();
        for (int m = 0; m < 60; ++m)
            grades.push_back({{"StageID", two(h)}, {"GradeID", two(h) + two(m)}, {"Name", two(m)}});
        stages.push_back({{"StageID", two(h)}, {"Name", two(h)}, {"GetGradeInfoDto", grades}});
    }
    const QString path = dir.filePath(QStringLiteral("stages.json"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromStdString(nlohmann::json{{"GetStageInfoDto", stages}}.dump()));
    return path;
}

struct Host {
    Host()
    {
        screen.view()->resize(375, 812);
        screen.view()->show();
        frame = QImage(screen.view()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    ui::ViewController screen;
    QImage frame;
};

void BM_TimeSheetFromFileToFirstFrame(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeStages(dir);
    Host host;
    size_t rows = 0;
    for (auto _ : state) {
        auto* sheet = new ui::StringPickerSheet(QStringLiteral("选择时分"));
        const auto entries = app::loadStagePickerData(path);
        rows = entries.size();
        sheet->setLinkedRows(entries, 2);
        sheet->setFirstIndex(0);
        sheet->show(&host.screen);
        sheet->view()->render(&host.frame);
        sheet->cancel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["entries"] = double(rows);
    state.counters["us_per_entry"] = benchmark::Counter(double(rows) * double(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TimeSheetFromFileToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_TimeSheetHourChange(benchmark::State& state)
{
    QTemporaryDir dir;
    Host host;
    auto* sheet = new ui::StringPickerSheet(QStringLiteral("选择时分"));
    sheet->setLinkedRows(app::loadStagePickerData(writeStages(dir)), 2);
    sheet->setFirstIndex(0);
    sheet->show(&host.screen);
    int hour = 0;
    for (auto _ : state) {
        hour = (hour + 1) % 24;
        sheet->selectRow(0, hour);
        benchmark::DoNotOptimize(sheet->rows(1).size());
        if (state.range(0))
            sheet->view()->render(&host.frame);
    }
    state.counters["minutes_per_hour"] = double(sheet->rows(1).size());
    state.counters["us_per_entry"] =
        benchmark::Counter(60.0 * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Arg 0: the column refilled alone; arg 1: and the sheet drawn again.
BENCHMARK(BM_TimeSheetHourChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

OA_BENCH_MAIN()
