#pragma once

// What the list benches share: the first-frame loop, the scrolling frame loop and the main.
#include "FrameTiming.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Theme.h"

#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <benchmark/benchmark.h>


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
// `frame`, with the frame figures of bench::FrameTimes and the last row shown as counters.
inline void scrollToEndInFrames(benchmark::State& state, ui::TableView* table, QWidget* view, QImage& frame)
{
    bench::FrameTimes times;
    for (auto _ : state)
        times.scrollToEnd(table, view, frame);
    times.report(state);
    state.counters["last_row_shown"] = bench::lastRowShown(table);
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
