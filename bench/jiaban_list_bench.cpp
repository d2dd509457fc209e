// 2,000 overtime forms from the reply's bytes to the first frame of the pending overtime list
// (parse, decode, the list's update step, layout and one rendered frame), then scrolled to the
// end in 16 pt frames, each laid out and rendered into an image of the screen. The first-frame
// cost per row is set against the decode bench's row (decode_bench: 2,000 rows of 20 texts).
// The reply is read whole and decoded with parseList, not read by postList's reader over HTTP
// as the list itself gets its rows.
#include "ListBench.h"
#include "app/jiabandan/JiabanLists.h"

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
    return bench::checkitemsReply(items);
}

using Screen = bench::PendingListScreen<app::DaishenpiJBViewController, app::JiabanData>;

void BM_JiabanListFirstFrame(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const QByteArray bytes = replyBytes(rows);
    Screen screen;
    showAtEachIteration(state, screen, bytes);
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
    scrollToEndInFrames(state, screen.list->tableView(), screen.list->view(), screen.frame);
}
BENCHMARK(BM_JiabanListScrollToEnd)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

OA_BENCH_MAIN()
