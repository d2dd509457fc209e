// The company regulations from the reply's bytes to the first frame of their list (parse,
// decode, the newest-first sort, the list's update step, layout and one rendered frame), per
// record; and one month step of the shift schedule (the grid rebuilt for the month's entries,
// laid out and rendered), per cell. Both on the road the screens take: the reply handler's
// parse and decoders, and the screens' own update steps.
#include "ListBench.h"
#include "app/info/GuizhangLists.h"
#include "app/info/ScheduleViewController.h"
#include "platform/ui/CollectionView.h"

#include <QImage>

#include <memory>

namespace {

QByteArray regulationsReply(int rows)
{
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < rows; ++i) {
        nlohmann::json row = {{"id", "GZ-" + std::to_string(i)},
                              {"subject", "规章制度示例第" + std::to_string(i) + "号：员工考勤管理办法"},
                              {"url", "http://docs.example/report/Xzkrools.NSF/doc?id=" + std::to_string(i)}};
        if (i % 50 != 0)  // some without a date, which sort last
            row["composedateforapp"] = "20" + std::to_string(10 + i % 17) + "/" + std::to_string(10 + i % 3) + "/"
                                       + std::to_string(10 + i % 19);
        items.push_back(row);
    }
    return bench::checkitemsReply(items);
}

void BM_CompanyRegulationsFirstFrame(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const QByteArray bytes = regulationsReply(rows);
    auto list = std::make_unique<app::GSGuizhangViewController>();
    list->view()->resize(375, 812 - 88 - 44);
    list->view()->show();
    QImage frame(list->view()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto reply = net::parseJsonFragment(bytes);
        auto response = reply ? app::AppResponse::from(std::move(*reply)) : std::nullopt;
        if (!response) {
            state.SkipWithError("the reply did not parse");
            break;
        }
        app::decodeGzZhiduList(response->json, [&](qint64, const QString&) { state.SkipWithError("decode"); },
                               [&](std::vector<app::GzZhidu> decoded) {
                                   app::sortNewestFirst(decoded);
                                   list->showRows(std::move(decoded));
                               });
        list->tableView()->layoutIfNeeded();
        list->view()->render(&frame);
    }
    state.counters["per_record"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate
                                                                        | benchmark::Counter::kInvert);
    state.counters["reply_kib"] = bytes.size() / 1024.0;
}
BENCHMARK(BM_CompanyRegulationsFirstFrame)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ScheduleMonthStep(benchmark::State& state)
{
    auto schedule = std::make_unique<app::ScheduleViewController>();
    schedule->view()->resize(375, 812);
    schedule->view()->show();
    QImage frame(schedule->view()->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<app::Schedule> entries;
    for (int day = 0; day < 31; ++day)
        entries.push_back({day % 7 >= 5 ? QStringLiteral("休") : QStringLiteral("早班"), QString::number(day + 1)});
    int cells = 0;
    for (auto _ : state) {
        // No server is set, so the step's request goes nowhere; its reply is played here.
        schedule->nextmonthaction();
        schedule->showSchedules(entries);
        schedule->collectionView()->layoutIfNeeded();
        schedule->view()->render(&frame);
        cells = schedule->numberOfItems(*schedule->collectionView(), 0)
                + schedule->numberOfItems(*schedule->collectionView(), 1);
    }
    state.counters["cells"] = cells;
    state.counters["per_cell"] = benchmark::Counter(double(cells), benchmark::Counter::kIsIterationInvariantRate
                                                                       | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScheduleMonthStep)->Unit(benchmark::kMicrosecond);

} // namespace

OA_BENCH_MAIN()
