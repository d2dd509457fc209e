#pragma once

#include "app/core/AppResponse.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace app::pay {

// One attendance line: a monthly or yearly summary line, or one clock-in.
struct KListDetails {
    std::optional<QString> subtitle;
    std::optional<QString> subdata;
    std::optional<QString> check_time;
    std::optional<QString> content;
    std::optional<QString> date;
    OA_FIELDS(KListDetails, OA_FIELD(subtitle), OA_FIELD(subdata), OA_FIELD(check_time),
              OA_FIELD(content), OA_FIELD(date))
};

// The reply of every attendance query; only `details` is required (an empty list is fine).
struct KaoqingDetail {
    std::optional<QString> ename;
    std::optional<QString> pernr;
    std::optional<QString> stext;
    std::optional<QString> msg;
    std::vector<KListDetails> details;
    OA_FIELDS(KaoqingDetail, OA_FIELD(ename), OA_FIELD(pernr), OA_FIELD(stext), OA_FIELD(msg),
              OA_FIELD(details))
};

// Both requests decode the whole reply as the record, or fail with -1 "数据错误!!!"; a reply
// with code 1 writes "response" to the console.
// The monthly ("btype" empty, "year" = "yyyyMM") or yearly ("btype" "1", "year" = "yyyy")
// records: "/sapKQCX/ZPERSONAL_KQCX".
void fetchKaoqingDetail(const QString& empno, const QString& period, const QString& btype,
                        std::function<void(const KaoqingDetail&)> success, Failure failure);
// The clock-in records: "/sapCI/ZHR_TEVEN" with "empno" alone.
void fetchClockInDetail(const QString& empno, std::function<void(const KaoqingDetail&)> success,
                        Failure failure);

} // namespace app::pay
