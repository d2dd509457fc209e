// 2,000 overtime forms from the reply's bytes to the first frame of the pending overtime list,
// through the road the list takes: the request goes out through postList (fetchJiabanList) to a
// loopback HTTP server, whose reply is read and decoded by postList's reader (on a worker
// thread, the reply being long), and the list's update step, layout and one rendered frame
// follow. Then the list is scrolled to the end in 16 pt frames, each laid out and rendered into
// an image of the screen. The first-frame cost per row is set against the decode bench's row
// (decode_bench: 2,000 rows of 20 texts).
//
// Changed from the earlier bench: the first frame was timed from a body already in memory, read
// whole and decoded with parseList, a road the list does not take. It is now timed over
// loopback HTTP through postList: the benchmark's time (and "us_per_row") runs from the request
// to the frame, and "bytes_to_frame_ms" from the moment the server has written the reply.
#include "ListBench.h"
#include "app/formlist/FormListKey.h"
#include "app/jiabandan/JiabanData.h"
#include "app/jiabandan/JiabanLists.h"
#include "platform/foundation/Log.h"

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

bench::Fetch<app::JiabanData> pendingOvertimeForms()
{
    return [](auto success, app::Failure failure) {
        app::fetchJiabanList(app::formListKeyText(app::FormListKey::pending), std::move(success), std::move(failure));
    };
}

void BM_JiabanListFirstFrame(benchmark::State& state)
{
    const int rows = int(state.range(0));
    Screen screen(pendingOvertimeForms());
    screen.timeFirstFrame(state, replyBytes(rows));
    // Time per row, in microseconds (divide the iteration time by the rows).
    state.counters["us_per_row"] =
        benchmark::Counter(double(rows) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_JiabanListFirstFrame)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_JiabanListScrollToEnd(benchmark::State& state)
{
    Screen screen(pendingOvertimeForms());
    if (!screen.show(replyBytes(int(state.range(0)))))
        return state.SkipWithError("the reply did not decode");
    scrollToEndInFrames(state, screen.list->tableView(), screen.list->view(), screen.frame);
}
BENCHMARK(BM_JiabanListScrollToEnd)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// The success line is not what we measure.
OA_BENCH_MAIN(platform::log::setSink([](const QString&) {}))
