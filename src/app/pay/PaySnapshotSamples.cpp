/*
 * Builds fixed sample results for the snapshot tool: a salary statement of four lines, two of them
 * with sub-items, and a month of five attendance lines. Small lambdas turn UTF-8 literals into the
 * record fields.
 */
#include "app/pay/PaySnapshotSamples.h"

namespace app::pay {

SalaryDetail sampleSalaryStatement()
{
    const auto line = [](const char* title, const char* data, std::vector<SubProject> subs) {
        return ListDetails{QString::fromUtf8(title), QString::fromUtf8(data), std::move(subs)};
    };
    const auto sub = [](const char* title, const char* data) {
        return SubProject{QString::fromUtf8(title), QString::fromUtf8(data)};
    };
    SalaryDetail detail;
    // The totals agree: 12,860.00 due less 2,315.40 deducted gives the 10,544.60 paid, and the
    // four due items sum to 12,860.00.
    detail.details = {
        line("应发合计", "12,860.00", {sub("基本工资", "8,000.00"), sub("岗位津贴", "2,600.00"),
                                       sub("绩效奖金", "1,860.00"), sub("交通补贴", "400.00")}),
        line("应扣合计", "2,315.40", {sub("养老保险", "1,028.80"), sub("个人所得税", "257.80"),
                                      sub("备注", "本月 含 补发 十一月 交通 补贴")}),
        line("其他", "0.00", {}),
        line("薪资实发", "10,544.60", {}),
    };
    return detail;
}

KaoqingDetail sampleAttendanceMonth()
{
    KaoqingDetail detail;
    // A line with no data leaves subdata unset, which the attendance screen draws as "0000"; the
    // last line here shows that case.
    const auto line = [](const char* title, std::optional<const char*> data) {
        KListDetails l;
        l.subtitle = QString::fromUtf8(title);
        if (data)
            l.subdata = QString::fromUtf8(*data);
        return l;
    };
    detail.details = {line("应出勤天数", "22"), line("实际出勤天数", "21"), line("事假(小时)", "8"),
                      line("加班(小时)", "12.5"), line("迟到(次)", std::nullopt)};
    return detail;
}

} // namespace app::pay
