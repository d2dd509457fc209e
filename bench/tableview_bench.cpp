// A list of 20,000 rows with reusable cells: reload, then scroll to the end in 16 pt frames,
// each frame laid out and rendered into an image of the viewport.
//
// What each case reports (changed so that a smooth mean cannot hide slow frames):
//  - BM_TableScrollToEnd: the mean frame, the worst, the 99th percentile and the number of
//    frames over 8 ms (a frame of a 120 Hz display), every frame timed on its own;
//  - BM_TableFirstFrame: a freshly made 20,000-row table shown and drawn for the first time, from
//    show() to its first frame rendered (goal: under 8 ms); making the table and taking it down
//    are outside the timing;
//  - BM_TableReloadData: a reload of the shown table, laid out;
//  - BM_LabelHugeText: a two-line label handed a server text of 2,000,000 characters of one
//    shape (see textShapes), measured and painted once, as a row shows it (goal: one frame);
//  - BM_LabelHugeTextAllLines: a label of no line limit handed such a text, as a self-sizing row
//    (or a detail screen) measures it: its first measure (first_measure_ms), a measure again at
//    the same width, as at every later display (again_measure_ms), and a draw of its first lines
//    (goal: each one frame);
//  - BM_TableHugeTextRows: a list whose every row shows such a text in its two labels, shown and
//    drawn for the first time (first_frame_ms), then scrolled by ten 16 pt frames.
#include "FrameTiming.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <vector>

namespace {

class Rows : public ui::TableViewDataSource {
public:
    int numberOfRows(ui::TableView&, int) override { return 20000; }
    ui::TableViewCell* cellForRow(ui::TableView& table, const ui::IndexPath& path) override
    {
        ui::TableViewCell* cell = table.dequeueReusableCell(QStringLiteral("row"));
        cell->textLabel()->setText(QStringLiteral("第 %1 行").arg(path.row));
        cell->detailTextLabel()->setText(QString::number(path.row * 7));
        cell->setAccessory(ui::TableViewCell::Accessory::DisclosureIndicator);
        return cell;
    }
};

// Server texts of 2,000,000 UTF-16 units that a line never fills, and ones that fill it at once
// (characters, or line breaks: a line each, alone or after a character).
struct TextShape {
    const char* name;
    QString unit;    // repeated
    QString first;   // before the repeats
};
const TextShape textShapes[] = {
    {"cjk", QStringLiteral("字"), {}},
    {"zero_width_spaces", QString(QChar(0x200B)), {}},
    {"bare_newlines", QStringLiteral("\n"), {}},
    {"bare_crlf", QStringLiteral("\r\n"), {}},
    {"short_lines", QStringLiteral("字字\n"), {}},
    {"one_character_lines", QStringLiteral("甲\n"), {}},
    {"letter_under_accents", QString(QChar(0x0301)), QStringLiteral("a")},
    {"accents_alone", QString(QChar(0x0301)), {}},
    {"spaces", QStringLiteral(" "), {}},
    {"tag_characters", QString::fromUcs4(U"\U000E0041"), {}},
};

QString hugeText(const TextShape& shape)
{
    return (shape.first + shape.unit.repeated(2'000'000 / shape.unit.size())).left(2'000'000);
}

class HugeTextRows : public ui::TableViewDataSource {
public:
    explicit HugeTextRows(QString text) : m_text(std::move(text)) {}
    int numberOfRows(ui::TableView&, int) override { return 60; }
    ui::TableViewCell* cellForRow(ui::TableView& table, const ui::IndexPath&) override
    {
        ui::TableViewCell* cell = table.dequeueReusableCell(QStringLiteral("row"));
        cell->textLabel()->setText(m_text);
        cell->detailTextLabel()->setText(m_text);
        return cell;
    }

private:
    QString m_text;
};

int cellsAlive(ui::TableView& table)
{
    return int(table.findChildren<ui::TableViewCell*>().size());
}

void BM_TableReloadData(benchmark::State& state)
{
    Rows rows;
    ui::TableView table;
    table.resize(375, 812);
    table.registerCell(QStringLiteral("row"), [] { return new ui::TableViewCell(ui::TableViewCell::Style::Value1); });
    table.setDataSource(&rows);
    table.show();
    for (auto _ : state) {
        table.reloadData();
        table.layoutIfNeeded();
    }
    state.counters["cells_alive"] = cellsAlive(table);
}
BENCHMARK(BM_TableReloadData)->Unit(benchmark::kMillisecond);

void BM_TableScrollToEnd(benchmark::State& state)
{
    Rows rows;
    ui::TableView table;
    table.resize(375, 812);
    table.registerCell(QStringLiteral("row"), [] { return new ui::TableViewCell(ui::TableViewCell::Style::Value1); });
    table.setDataSource(&rows);
    table.show();
    QImage frame(table.size(), QImage::Format_ARGB32_Premultiplied);
    const double step = state.range(0);
    int mostCells = 0;
    std::vector<double> frameSeconds;
    for (auto _ : state) {
        table.reloadData();
        table.setContentOffset({0, 0});
        table.layoutIfNeeded();
        const double end = table.maximumContentOffset().y();
        for (double y = 0;; y = std::min(end, y + step)) {
            const auto start = std::chrono::steady_clock::now();
            table.setContentOffset({0, y});
            table.render(&frame);
            frameSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            mostCells = std::max(mostCells, cellsAlive(table));
            if (y >= end)
                break;
        }
    }
    std::vector<double> sorted = frameSeconds;
    std::sort(sorted.begin(), sorted.end());
    double seconds = 0;
    for (double spent : sorted)
        seconds += spent;
    const auto frames = double(sorted.size());
    state.counters["frames"] = frames;
    state.counters["ms_per_frame"] = frames ? seconds / frames * 1000 : 0;
    state.counters["worst_frame_ms"] = frames ? sorted.back() * 1000 : 0;
    state.counters["p99_frame_ms"] = frames ? sorted[std::size_t(0.99 * (frames - 1))] * 1000 : 0;
    state.counters["frames_over_8ms"] =
        double(std::count_if(sorted.begin(), sorted.end(), [](double spent) { return spent > 0.008; }));
    state.counters["cells_alive_max"] = mostCells;
    state.counters["rows_in_view"] = double(table.indexPathsForVisibleRows().size());
}
BENCHMARK(BM_TableScrollToEnd)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TableFirstFrame(benchmark::State& state)
{
    Rows rows;
    QImage frame(375, 812, QImage::Format_ARGB32_Premultiplied);
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<ui::TableView>();
        table->resize(375, 812);
        table->registerCell(QStringLiteral("row"),
                            [] { return new ui::TableViewCell(ui::TableViewCell::Style::Value1); });
        table->setDataSource(&rows);
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        table->show();
        table->layoutIfNeeded();
        table->render(&frame);
        worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

        state.PauseTiming();
        table.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = worst * 1000;
}
BENCHMARK(BM_TableFirstFrame)->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_LabelHugeText(benchmark::State& state)
{
    const TextShape& shape = textShapes[state.range(0)];
    state.SetLabel(shape.name);
    const QString text = hugeText(shape);
    QImage frame(239, 44, QImage::Format_ARGB32_Premultiplied);
    // The fonts the shape needs are found before the timing, as a running program has them.
    ui::Label(shape.first + shape.unit.repeated(8)).render(&frame);
    int laidOut = 0;
    for (auto _ : state) {
        ui::Label label(text);
        label.setNumberOfLines(2);
        benchmark::DoNotOptimize(label.sizeThatFits(QSize(239, 0)));
        label.resize(239, 44);
        label.render(&frame);
        laidOut = label.laidOutLength();
    }
    state.counters["laid_out_units"] = laidOut;
}
BENCHMARK(BM_LabelHugeText)->DenseRange(0, std::size(textShapes) - 1)->Iterations(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LabelHugeTextAllLines(benchmark::State& state)
{
    const TextShape& shape = textShapes[state.range(0)];
    state.SetLabel(shape.name);
    const QString text = hugeText(shape);
    QImage frame(239, 44, QImage::Format_ARGB32_Premultiplied);
    ui::Label(shape.first + shape.unit.repeated(8)).render(&frame);   // the fonts, as above
    const auto msSince = [](std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    double first = 0, again = 0, draw = 0;
    int height = 0;
    for (auto _ : state) {
        ui::Label label(text);
        label.setNumberOfLines(0);
        auto start = std::chrono::steady_clock::now();
        height = label.heightForWidth(239);
        first = msSince(start);
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(label.heightForWidth(239));
        again = msSince(start);
        label.resize(239, 44);
        start = std::chrono::steady_clock::now();
        label.render(&frame);
        draw = msSince(start);
    }
    state.counters["first_measure_ms"] = first;
    state.counters["again_measure_ms"] = again;
    state.counters["draw_ms"] = draw;
    state.counters["height_px"] = height;
}
BENCHMARK(BM_LabelHugeTextAllLines)->DenseRange(0, std::size(textShapes) - 1)->Iterations(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TableHugeTextRows(benchmark::State& state)
{
    const TextShape& shape = textShapes[state.range(0)];
    state.SetLabel(shape.name);
    HugeTextRows rows(hugeText(shape));
    QImage image(375, 812, QImage::Format_ARGB32_Premultiplied);
    ui::Label(shape.first + shape.unit.repeated(8)).render(&image);   // the fonts, as above
    double firstFrame = 0;
    bench::FrameTimes frames;
    for (auto _ : state) {
        ui::TableView table;
        table.resize(375, 812);
        table.registerCell(QStringLiteral("row"), [] { return new ui::TableViewCell(ui::TableViewCell::Style::Value1); });
        table.setDataSource(&rows);
        const auto start = std::chrono::steady_clock::now();
        table.show();
        table.layoutIfNeeded();
        table.render(&image);
        firstFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Ten frames of a finger's scroll, each bringing new rows in.
        for (int i = 1; i <= 10; ++i) {
            const auto frameStart = std::chrono::steady_clock::now();
            table.setContentOffset({0, 16.0 * i});
            table.render(&image);
            frames.seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count());
        }
    }
    state.counters["first_frame_ms"] = firstFrame * 1000;
    frames.report(state);
}
BENCHMARK(BM_TableHugeTextRows)->DenseRange(0, std::size(textShapes) - 1)->Iterations(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
