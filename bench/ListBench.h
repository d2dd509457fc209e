#pragma once

// What the list benches share: the first-frame loop, the scrolling frame loop and the main.
#include "platform/ui/TableView.h"
#include "platform/ui/Theme.h"

#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// Shows the list from the reply's bytes at each iteration (`screen.show(bytes)`, false when the
// reply does not decode), with the rows shown and the reply's size as counters.
template <class Screen>
void showAtEachIteration(benchmark::State& state, Screen& screen, const QByteArray& bytes)
{
    for (auto _ : state) {
        if (!screen.show(bytes))
            state.SkipWithError("the reply did not decode");
    }
    state.counters["rows"] = screen.list->viewModel().count();
    state.counters["reply_kib"] = bytes.size() / 1024.0;
}

// The table scrolled from the top to its end in 16-point frames, each laid out and rendered into
// `frame`, with the frame times as counters (frames, mean, worst, 99th percentile, frames over
// the 8 ms goal, last row shown).
inline void scrollToEndInFrames(benchmark::State& state, ui::TableView* table, QWidget* view, QImage& frame)
{
    int frames = 0;
    double seconds = 0;
    double worst = 0;
    std::vector<double> times;
    for (auto _ : state) {
        table->setContentOffset({0, 0});
        table->layoutIfNeeded();
        const double end = table->maximumContentOffset().y();
        for (double y = 0;; y = std::min(end, y + 16)) {
            const auto start = std::chrono::steady_clock::now();
            table->setContentOffset({0, y});
            view->render(&frame);
            const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            seconds += spent;
            worst = std::max(worst, spent);
            times.push_back(spent);
            ++frames;
            if (y >= end)
                break;
        }
    }
    state.counters["frames"] = frames;
    state.counters["ms_per_frame"] = frames ? seconds / frames * 1000 : 0;
    state.counters["worst_frame_ms"] = worst * 1000;
    // On a shared machine a single frame can lose the processor; the percentile and the count
    // of frames over the 8 ms goal say more than the worst one.
    std::sort(times.begin(), times.end());
    state.counters["p99_frame_ms"] = times.empty() ? 0 : times[times.size() * 99 / 100] * 1000;
    state.counters["frames_over_8ms"] = double(times.end() - std::upper_bound(times.begin(), times.end(), 0.008));
    state.counters["last_row_shown"] = table->indexPathsForVisibleRows().empty()
                                           ? -1
                                           : table->indexPathsForVisibleRows().back().row;
}

// The main of a list bench: an offscreen application with the theme, then the benchmarks.
#define OA_LIST_BENCH_MAIN()                                                                        \
    int main(int argc, char** argv)                                                                 \
    {                                                                                               \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                         \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                \
        QApplication app(argc, argv);                                                               \
        ui::Theme::install();                                                                       \
        benchmark::Initialize(&argc, argv);                                                         \
        benchmark::RunSpecifiedBenchmarks();                                                        \
        benchmark::Shutdown();                                                                      \
        return 0;                                                                                   \
    }
