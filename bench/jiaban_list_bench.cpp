// 2,000 overtime forms from the reply's bytes to the first frame of the pending overtime list
// (parse, decode, the list's update step, layout and one rendered frame), then scrolled to the
// end in 16 pt frames, each laid out and rendered into an image of the screen. The first-frame
// cost per row is set against the decode bench's row (decode_bench: 2,000 rows of 20 texts).
#include "FrameTiming.h"
#include "app/core/AppResponse.h"
#include "app/jiabandan/JiabanLists.h"
#include "platform/net/HttpSession.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Theme.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

QByteArray replyBytes(int rows)
{
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < rows; ++i) {
        const std::string day = std::to_string(10 + i % 18);
        const bool application = i % 2 == 0;
        items.push_back({{"frmstate", "签核中"},
                         {"step", "2"},
                         {"frmno", "JB2026" + std::to_string(100000 + i)},
                         {"reason", "年底盘点，整理仓库并核对库存"},
                         {"allwork", i % 3 ? "0" : "1"},
                         {"overtimedate", application ? "2026/12/" + day : "2026/12/" + day + ",2026/12/" + day},
                         {"starttime", application ? "17:30" : "17:00,18:00"},
                         {"endtime", application ? "21:00" : "20:30,21:00"},
                         {"totaltime", "210"},
                         {"nextsigner", "王五"},
                         {"applyman", "E001"},
                         {"applyname", "张三"},
                         {"applyunit", "资讯处"},
                         {"applytitle", "CC10"},
                         {"form", application ? "frmOverTimeApply" : "frmOverTime"}});
    }
    return QByteArray::fromStdString(nlohmann::json{{"code", 1}, {"msg", "ok"}, {"checkitems", items}}.dump());
}

// The pending list: it loads only when it appears, so nothing here reaches the network.
struct Screen {
    Screen()
    {
        list = std::make_unique<app::DaishenpiJBViewController>();
        list->view()->resize(375, 812 - 64 - 44);
        list->view()->show();
        frame = QImage(list->view()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    // Bytes to the first frame.
    bool show(const QByteArray& bytes)
    {
        auto reply = net::parseJsonFragment(bytes);
        auto response = reply ? app::AppResponse::from(std::move(*reply)) : std::nullopt;
        if (!response)
            return false;
        bool loaded = false;
        app::parseList<app::JiabanData>(*response, "checkitems", [](qint64, const QString&) {},
                                         [&](const std::vector<app::JiabanData>& rows) {
                                             list->showRows(rows);
                                             loaded = true;
                                         });
        list->tableView()->layoutIfNeeded();
        list->view()->render(&frame);
        return loaded;
    }
    std::unique_ptr<app::DaishenpiJBViewController> list;
    QImage frame;
};

void BM_JiabanListFirstFrame(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const QByteArray bytes = replyBytes(rows);
    Screen screen;
    for (auto _ : state) {
        if (!screen.show(bytes))
            state.SkipWithError("the reply did not decode");
    }
    state.counters["rows"] = screen.list->viewModel().count();
    state.counters["reply_kib"] = bytes.size() / 1024.0;
    // Time per row, in microseconds (divide the iteration time by the rows).
    state.counters["us_per_row"] =
        benchmark::Counter(double(rows) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_JiabanListFirstFrame)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_JiabanListScrollToEnd(benchmark::State& state)
{
    Screen screen;
    screen.show(replyBytes(int(state.range(0))));
    bench::FrameTimes times;
    for (auto _ : state)
        times.scrollToEnd(screen.list->tableView(), screen.list->view(), screen.frame);
    times.report(state);
    state.counters["last_row_shown"] = bench::lastRowShown(screen.list->tableView());
}
BENCHMARK(BM_JiabanListScrollToEnd)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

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
