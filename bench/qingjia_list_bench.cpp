// 2,000 leave forms from the reply's bytes to the first frame of a leave list, through the road
// the lists take: the request goes out through postList (fetchQingjiaList) to a loopback HTTP
// server, whose reply is read and decoded by postList's reader (on a worker thread, the reply
// being long), and the list's update step, layout and one rendered frame follow. Then the list
// is scrolled to the end in 16 pt frames, each frame laid out and rendered into an image of the
// screen. The goal: under 30 ms from the reply's bytes to the first frame.
//
// Changed from the earlier bench: the first frame was timed from a body already in memory,
// read whole into a JSON tree and decoded with parseList, a road the lists do not take. It is
// now timed over loopback HTTP through postList: the benchmark's time runs from the request to
// the frame, and "bytes_to_frame_ms" from the moment the server has written the reply. The
// loopback server and the road to the frame are now ListBench.h's, shared with the other list
// benches; the request carries the pending list's own key.
#include "ListBench.h"
#include "app/formlist/FormListKey.h"
#include "app/qingjiadan/QingjiaData.h"
#include "app/qingjiadan/QingjiaLists.h"
#include "platform/foundation/Log.h"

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
    return bench::checkitemsReply(items);
}

using Screen = bench::PendingListScreen<app::DaishenpiQJViewController, app::QingjiaData>;

bench::Fetch<app::QingjiaData> pendingLeaveForms()
{
    return [](auto success, app::Failure failure) {
        app::fetchQingjiaList(app::formListKeyText(app::FormListKey::pending), std::move(success), std::move(failure));
    };
}

void BM_QingjiaListFirstFrame(benchmark::State& state)
{
    Screen screen(pendingLeaveForms());
    screen.timeFirstFrame(state, replyBytes(int(state.range(0))));
}
BENCHMARK(BM_QingjiaListFirstFrame)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_QingjiaListScrollToEnd(benchmark::State& state)
{
    Screen screen(pendingLeaveForms());
    if (!screen.show(replyBytes(int(state.range(0)))))
        return state.SkipWithError("the reply did not decode");
    scrollToEndInFrames(state, screen.list->tableView(), screen.list->view(), screen.frame);
}
BENCHMARK(BM_QingjiaListScrollToEnd)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// The success line is not what we measure.
OA_BENCH_MAIN(platform::log::setSink([](const QString&) {}))
