// 5,000 cost centres from the reply's bytes to the first frame of the cost-centre picker (parse,
// decode, the list's update step, layout and one rendered frame), as at each appearance of the
// picker, then scrolled to the end in 16 pt frames, each laid out and rendered into an image.
#include "app/core/AppResponse.h"
#include "app/ticket/CostcenterViewController.h"
#include "platform/net/HttpSession.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Theme.h"

#include "ListBench.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

QByteArray replyBytes(int rows)
{
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < rows; ++i)
        items.push_back({{"cbzx", "CC" + std::to_string(10000 + i) + " 资讯处第" + std::to_string(i % 97) + "课"}});
    return QByteArray::fromStdString(nlohmann::json{{"code", 1}, {"msg", "ok"}, {"checkitems", items}}.dump());
}

// The picker with its update step reachable from here.
struct Picker : app::CostcenterViewController {
    using app::CostcenterViewController::listUpdated;
};

// The picker loads only when it appears, so nothing here reaches the network.
struct Screen {
    Screen()
    {
        list = std::make_unique<Picker>();
        list->view()->resize(375, 812 - 64);
        list->view()->show();
        list->viewModel().updataBlock = [this] { list->listUpdated(); };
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
        app::parseList<app::costcenterData>(
            *response, "checkitems", [](qint64, const QString&) {},
            [&](const std::vector<app::costcenterData>& rows) {
                list->viewModel().rowsLoaded(rows);
                loaded = true;
            });
        list->tableView()->layoutIfNeeded();
        list->view()->render(&frame);
        return loaded;
    }
    std::unique_ptr<Picker> list;
    QImage frame;
};

void BM_CostcenterFirstFrame(benchmark::State& state)
{
    const QByteArray bytes = replyBytes(int(state.range(0)));
    Screen screen;
    showAtEachIteration(state, screen, bytes);
}
BENCHMARK(BM_CostcenterFirstFrame)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_CostcenterScrollToEnd(benchmark::State& state)
{
    Screen screen;
    screen.show(replyBytes(int(state.range(0))));
    scrollToEndInFrames(state, screen.list->tableView(), screen.list->view(), screen.frame);
}
BENCHMARK(BM_CostcenterScrollToEnd)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

OA_LIST_BENCH_MAIN()
