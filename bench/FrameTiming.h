// Scrolling a list to its end frame by frame, and the frame figures the list benches report.
#pragma once

#include "platform/ui/TableView.h"

#include <QImage>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

// Each frame's time, in seconds.
struct FrameTimes {
    std::vector<double> seconds;

    // Scrolls `table` from the top to its end in `step`-point frames, each laid out and rendered
    // from `view` into `frame`, and records every frame's time.
    void scrollToEnd(ui::TableView* table, QWidget* view, QImage& frame, double step = 16)
    {
        table->setContentOffset({0, 0});
        table->layoutIfNeeded();
        const double end = table->maximumContentOffset().y();
        for (double y = 0;; y = std::min(end, y + step)) {
            const auto start = std::chrono::steady_clock::now();
            table->setContentOffset({0, y});
            view->render(&frame);
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (y >= end)
                break;
        }
    }

    // frames, ms_per_frame, worst_frame_ms, p99_frame_ms and frames_over_8ms. On a shared machine
    // a single frame can lose the processor; the percentile and the count of frames over the
    // 8 ms goal say more than the worst one.
    void report(benchmark::State& state) const
    {
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        double total = 0;
        for (double s : sorted)
            total += s;
        const auto frames = double(sorted.size());
        state.counters["frames"] = frames;
        state.counters["ms_per_frame"] = sorted.empty() ? 0 : total / frames * 1000;
        state.counters["worst_frame_ms"] = sorted.empty() ? 0 : sorted.back() * 1000;
        state.counters["p99_frame_ms"] = sorted.empty() ? 0 : sorted[sorted.size() * 99 / 100] * 1000;
        state.counters["frames_over_8ms"] = double(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), 0.008));
    }
};

// The last row a table shows, or -1.
inline double lastRowShown(ui::TableView* table)
{
    const auto rows = table->indexPathsForVisibleRows();
    return rows.empty() ? -1 : rows.back().row;
}

} // namespace bench
