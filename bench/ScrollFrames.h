#pragma once

// The frame loop of the list benches: the table scrolled from the top to its end in 16-point
// frames, each laid out and rendered into `frame`, with the frame times as the bench's counters
// (frames, mean, worst, 99th percentile, frames over the 8 ms goal, last row shown).
#include "platform/ui/TableView.h"

#include <QImage>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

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
