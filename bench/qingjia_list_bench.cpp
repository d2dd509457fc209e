// 2,000 leave forms from the reply's bytes to the first frame of a leave list (parse, decode,
// the list's update step, layout and one rendered frame), then scrolled to the end in 16 pt
// frames, each frame laid out and rendered into an image of the screen.
#include "app/core/AppResponse.h"
#include "app/qingjiadan/QingjiaLists.h"
#include "platform/net/HttpSession.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Theme.h"

#include "ListBench.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>
#include <memory>

namespace {

QByteArray replyBytes(int rows)
{
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < rows; ++i) {
        const std::string day = std::to_string(10 + i % 18);
        items.push_back({{"frmstate", "签核中"},
                         {"step", "2"},
                         {"frmno", "QJ2026" + std::to_string(100000 + i)},
                         {"agentman", "李四"},
                         {"daysdescription", "家中有事，需请假处理"},
                         {"cancelabsence", "0"},
                         {"type", "事假,病假"},
                         {"fdate", "2026/12/" + day + ",2026/12/" + day},
                         {"ftime", "08:00,13:00"},
                         {"tdate", "2026/12/" + day + ",2026/12/" + day},
                         {"ttime", "12:00,17:00"},
                         {"hours", "4,4"},
                         {"totalresthours", "8"},
                         {"nextsigner", "王五"},
                         {"applyman", "E001"},
                         {"applyname", "张三"},
                         {"applyunit", "资讯处"},
                         {"applytitle", "CC10"},
                         {"form", "frmMain"}});
    }
    return QByteArray::fromStdString(nlohmann::json{{"code", 1}, {"msg", "ok"}, {"checkitems", items}}.dump());
}

// The pending list: it loads only when it appears, so nothing here reaches the network.
struct Screen {
    Screen()
    {
        list = std::make_unique<app::DaishenpiQJViewController>();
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
        app::parseList<app::QingjiaData>(
            *response, "checkitems", [](qint64, const QString&) {},
            [&](const std::vector<app::QingjiaData>& rows) {
                list->showRows(rows);
                loaded = true;
            });
        list->tableView()->layoutIfNeeded();
        list->view()->render(&frame);
        return loaded;
    }
    std::unique_ptr<app::DaishenpiQJViewController> list;
    QImage frame;
};

void BM_QingjiaListFirstFrame(benchmark::State& state)
{
    const QByteArray bytes = replyBytes(int(state.range(0)));
    Screen screen;
    showAtEachIteration(state, screen, bytes);
}
BENCHMARK(BM_QingjiaListFirstFrame)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_QingjiaListScrollToEnd(benchmark::State& state)
{
    Screen screen;
    screen.show(replyBytes(int(state.range(0))));
    scrollToEndInFrames(state, screen.list->tableView(), screen.list->view(), screen.frame);
}
BENCHMARK(BM_QingjiaListScrollToEnd)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

OA_LIST_BENCH_MAIN()
