// 5,000 cost centres from the reply's bytes to the first frame of the cost-centre picker, as at
// each appearance of the picker, through the road the picker takes: the request goes out through
// postList (fetchCostCenters) to a loopback HTTP server, whose reply is read and decoded by
// postList's reader (on a worker thread, the reply being long), and the list's update step,
// layout and one rendered frame follow. Then the picker is scrolled to the end in 16 pt frames,
// each laid out and rendered into an image.
//
// Changed from the earlier bench: the first frame was timed from a body already in memory, read
// whole and decoded with parseList, a road the picker does not take. It is now timed over
// loopback HTTP through postList: the benchmark's time runs from the request to the frame, and
// "bytes_to_frame_ms" from the moment the server has written the reply.
#include "ListBench.h"
#include "app/ticket/CostcenterViewController.h"
#include "app/ticket/DingpiaoData.h"
#include "platform/foundation/Log.h"

#include <memory>

namespace {

QByteArray replyBytes(int rows)
{
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < rows; ++i)
        items.push_back({{"cbzx", "CC" + std::to_string(10000 + i) + " 资讯处第" + std::to_string(i % 97) + "课"}});
    return bench::checkitemsReply(items);
}

// The picker with its update step reachable from here.
struct Picker : app::CostcenterViewController {
    using app::CostcenterViewController::listUpdated;
};

// The picker loads only when it appears, so nothing here reaches the network but the bench's own
// requests.
struct Screen {
    Screen()
    {
        list = std::make_unique<Picker>();
        list->view()->resize(375, 812 - 64);
        list->view()->show();
        list->viewModel().updataBlock = [this] { list->listUpdated(); };
        frame = QImage(list->view()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    // The rows to the first frame, moved into the list as its own load does.
    void showRows(std::vector<app::costcenterData>& rows)
    {
        list->viewModel().rowsLoaded(std::move(rows));
        list->tableView()->layoutIfNeeded();
        list->view()->render(&frame);
    }
    std::unique_ptr<Picker> list;
    QImage frame;
};

const bench::Fetch<app::costcenterData> costCentres = app::fetchCostCenters;

void BM_CostcenterFirstFrame(benchmark::State& state)
{
    Screen screen;
    bench::fetchAtEachIteration<app::costcenterData>(
        state, replyBytes(int(state.range(0))), costCentres,
        [&](std::vector<app::costcenterData>& rows) { screen.showRows(rows); });
    state.counters["rows"] = screen.list->viewModel().count();
}
BENCHMARK(BM_CostcenterFirstFrame)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_CostcenterScrollToEnd(benchmark::State& state)
{
    Screen screen;
    bench::LoopbackServer server(replyBytes(int(state.range(0))));
    app::setBaseURL(server.baseURL());
    double unused = 0;
    if (!bench::fetchRows<app::costcenterData>(
            server, costCentres, [&](std::vector<app::costcenterData>& rows) { screen.showRows(rows); }, unused))
        return state.SkipWithError("the reply did not decode");
    scrollToEndInFrames(state, screen.list->tableView(), screen.list->view(), screen.frame);
}
BENCHMARK(BM_CostcenterScrollToEnd)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// The success line is not what we measure.
OA_BENCH_MAIN(platform::log::setSink([](const QString&) {}))
