// The power forms: 500 forms of 20 pieces each from the reply's bytes to their list cells'
// texts (parse, strict decode, each cell filled); and the review screen of a 200-piece form
// built (rows, blocks with measured notes) to its first rendered frame. The list's reply is read
// whole and decoded with decodeQiesongdianList, not read by postList's reader over HTTP as the
// list itself gets its rows.
#include "ListBench.h"
#include "app/core/Server.h"
#include "app/qiesongdian/QiesongdianCell.h"
#include "app/qiesongdian/QiesongdianRequests.h"
#include "app/qiesongdian/QiesongdianreadViewController.h"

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

void BM_PowerFormsToCellTexts(benchmark::State& state)
{
    const int forms = int(state.range(0));
    const QByteArray bytes = listBytes(forms, 20);
    app::QiesongdianCell cell;
    cell.resize(375, int(app::QiesongdianCell::rowHeight));
    std::size_t decoded = 0;
    for (auto _ : state) {
        auto reply = net::parseJsonFragment(bytes);
        auto response = reply ? app::AppResponse::from(std::move(*reply)) : std::nullopt;
        if (!response) {
            state.SkipWithError("the reply did not parse");
            break;
        }
        app::decodeQiesongdianList(
            *response, [&](qint64, const QString&) { state.SkipWithError("the list did not decode"); },
            [&](const std::vector<app::QiesongdianData>& rows) {
                decoded = rows.size();
                for (const auto& row : rows)
                    cell.setModel(row);
            });
    }
    state.counters["forms"] = double(decoded);
    state.counters["us_per_form"] = benchmark::Counter(double(forms) * 1e-6,
                                                       benchmark::Counter::kIsIterationInvariantRate
                                                           | benchmark::Counter::kInvert);
    state.counters["reply_kib"] = bytes.size() / 1024.0;
}
BENCHMARK(BM_PowerFormsToCellTexts)->Arg(500)->Unit(benchmark::kMillisecond);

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

OA_BENCH_MAIN()
