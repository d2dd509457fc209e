#pragma once

// What the benches share: the list reply's bytes, their decoding, the first-frame loop, the
// scrolling frame loop and the main.
#include "FrameTiming.h"
#include "app/core/AppResponse.h"
#include "platform/net/HttpSession.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Theme.h"

#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace bench {

// A list reply as the server sends it: code 1, "ok", and `items` under "checkitems".
inline QByteArray checkitemsReply(const nlohmann::json& items)
{
    return QByteArray::fromStdString(nlohmann::json{{"code", 1}, {"msg", "ok"}, {"checkitems", items}}.dump());
}

// The reply's bytes read whole and its "checkitems" decoded with parseList, the rows handed to
// `onRows`; false when the reply does not decode.
template <class Row, class OnRows>
bool decodeRows(const QByteArray& bytes, OnRows&& onRows)
{
    auto reply = net::parseJsonFragment(bytes);
    auto response = reply ? app::AppResponse::from(std::move(*reply)) : std::nullopt;
    if (!response)
        return false;
    bool loaded = false;
    app::parseList<Row>(*response, "checkitems", [](qint64, const QString&) {},
                        [&](const std::vector<Row>& rows) {
                            onRows(rows);
                            loaded = true;
                        });
    return loaded;
}

// A pending-forms list (`List`, whose rows are `Row`) on a phone-sized screen below the title and
// tab bars. It loads only when it appears, so nothing here reaches the network.
template <class List, class Row>
struct PendingListScreen {
    PendingListScreen()
    {
        list = std::make_unique<List>();
        list->view()->resize(375, 812 - 64 - 44);
        list->view()->show();
        frame = QImage(list->view()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    // Bytes to the first frame: decodeRows, the list's update step, layout and one rendered frame.
    bool show(const QByteArray& bytes)
    {
        if (!decodeRows<Row>(bytes, [&](const std::vector<Row>& rows) { list->showRows(rows); }))
            return false;
        list->tableView()->layoutIfNeeded();
        list->view()->render(&frame);
        return true;
    }
    std::unique_ptr<List> list;
    QImage frame;
};

} // namespace bench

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

// The main of a bench: an offscreen application with the theme, the statements given (such as
// silencing the log), then the benchmarks.
#define OA_BENCH_MAIN(...)                                                                          \
    int main(int argc, char** argv)                                                                 \
    {                                                                                               \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                         \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                \
        QApplication app(argc, argv);                                                               \
        ui::Theme::install();                                                                       \
        __VA_ARGS__;                                                                                \
        benchmark::Initialize(&argc, argv);                                                         \
        benchmark::RunSpecifiedBenchmarks();                                                        \
        benchmark::Shutdown();                                                                      \
        return 0;                                                                                   \
    }
