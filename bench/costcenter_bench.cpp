// 5,000 cost centres from the reply's bytes to the first frame of the cost-centre picker (parse,
// decode, the list's update step, layout and one rendered frame), as at each appearance of the
// picker, then scrolled to the end in 16 pt frames, each laid out and rendered into an image.
// The reply is read whole and decoded with parseList, not read by postList's reader over HTTP
// as the picker itself gets its rows.
#include "ListBench.h"
#include "app/ticket/CostcenterViewController.h"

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
        if (!bench::decodeRows<app::costcenterData>(
                bytes, [&](const std::vector<app::costcenterData>& rows) { list->viewModel().rowsLoaded(rows); }))
            return false;
        list->tableView()->layoutIfNeeded();
        list->view()->render(&frame);
        return true;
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

OA_BENCH_MAIN()
