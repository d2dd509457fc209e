// The power forms: 500 forms of 20 pieces each from the reply's bytes to the first frame of the
// cut forms' list, through the road the list takes: the request goes out through postList
// (fetchQiesongdianList) to a loopback HTTP server, whose reply is read and decoded by
// postList's reader (on a worker thread, the reply being long), and the list's update step,
// layout and one rendered frame follow. And the review screen of a 200-piece form built (rows,
// blocks with measured notes) to its first rendered frame.
//
// Changed from the earlier bench: the list case timed a body already in memory, read whole into
// a JSON tree and decoded with decodeQiesongdianList, a road the list does not take, to every
// row's cell texts filled in one cell. It now times the list's own road over loopback HTTP
// through postList to the list's first frame (the cells on screen): the benchmark's time runs
// from the request to the frame, and "bytes_to_frame_ms" from the moment the server has written
// the reply.
#include "ListBench.h"
#include "app/core/Server.h"
#include "app/qiesongdian/QiesongdianLists.h"
#include "app/qiesongdian/QiesongdianRequests.h"
#include "app/qiesongdian/QiesongdianreadViewController.h"
#include "platform/foundation/Log.h"

#include <QImage>

#include <string>
#include <vector>

namespace {

// One form's equipment list: `pieces` entries made by `entry`, joined with "&#".
template <class Entry>
std::string joined(int pieces, Entry entry)
{
    std::string out;
    for (int i = 0; i < pieces; ++i) {
        if (i)
            out += "&#";
        out += entry(i);
    }
    return out;
}

nlohmann::json powerForm(int n, int pieces)
{
    const auto numbered = [](const char* prefix) {
        return [prefix](int i) { return prefix + std::to_string(i + 1); };
    };
    return {{"frmno", "QD2026" + std::to_string(100000 + n)},
            {"system", "一号主变系统"},
            {"dutyman", "张三"},
            {"rowcount", std::to_string(pieces)},
            {"scankey", joined(pieces, numbered("QSD-KEY-"))},
            {"pdsname", joined(pieces, [](int) { return std::string("东区配电室"); })},
            {"pno", joined(pieces, numbered("P"))},
            {"sbno", joined(pieces, numbered("SB-"))},
            {"sbname", joined(pieces, numbered("出线柜"))},
            {"beizhu", joined(pieces, [](int) { return std::string("李工-设备处-13800000001"); })},
            {"lockout", joined(pieces, [](int i) { return std::string(i % 3 ? "1" : "2"); })},
            {"operate", joined(pieces, [](int) { return std::string("1"); })},
            {"mage", joined(pieces, [](int) { return std::string(); })},
            {"description", joined(pieces, [](int i) {
                 return std::string(i % 2 ? "已断开出线开关，挂警示牌并确认无电压后上锁" : "已断开");
             })},
            {"zbzgdeptflow", "李四,周七"},
            {"dyjhrdeptflow", "王五,赵六"},
            {"qsdurlname", "http://127.0.0.1:9/LockAPI"}};
}

QByteArray listBytes(int forms, int pieces)
{
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < forms; ++i)
        items.push_back(powerForm(i, pieces));
    return bench::checkitemsReply(items);
}

void BM_PowerListFirstFrame(benchmark::State& state)
{
    const int forms = int(state.range(0));
    bench::PendingListScreen<app::QiedianViewController, app::QiesongdianData> screen(
        [](auto success, app::Failure failure) {
            app::fetchQiesongdianList(app::kCutFormKey, std::move(success), std::move(failure));
        });
    screen.timeFirstFrame(state, listBytes(forms, 20));
}
BENCHMARK(BM_PowerListFirstFrame)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_PowerReviewScreenBuilt(benchmark::State& state)
{
    const int pieces = int(state.range(0));
    const nlohmann::json json = powerForm(0, pieces);
    const auto record = app::decodeModel<app::QiesongdianData>(json);
    if (!record) {
        state.SkipWithError("the form did not decode");
        return;
    }
    // The company-name request goes nowhere: its answer never arrives during the timing.
    app::setBaseURL(QStringLiteral("http://127.0.0.1:9/NotesAPI"));
    QImage frame(375, 812, QImage::Format_ARGB32_Premultiplied);
    int blocks = 0;
    for (auto _ : state) {
        auto* review = new app::QiesongdianreadViewController;
        review->setQiesongdianForm(QStringLiteral("2"), *record);
        review->view()->resize(375, 812);
        review->view()->show();
        review->tableView()->layoutIfNeeded();
        review->view()->render(&frame);
        blocks = review->blockCount();
        state.PauseTiming();
        delete review;
        state.ResumeTiming();
    }
    state.counters["blocks"] = blocks;
    state.counters["ms_per_block"] = benchmark::Counter(double(pieces) * 1e-3,
                                                        benchmark::Counter::kIsIterationInvariantRate
                                                            | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PowerReviewScreenBuilt)->Arg(200)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace

// The success line is not what we measure.
OA_BENCH_MAIN(platform::log::setSink([](const QString&) {}))
