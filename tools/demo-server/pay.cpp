// Pay and attendance records: a salary statement for any month (lines that open, a total line
// that does not, a remark with blanks), a statement for each bonus type and any year or quarter,
// and attendance months, years and clock-ins. Any employee number gets the same samples; a
// period is written in digits (yyyy or yyyyMM).

#include "DemoServer.h"

namespace {

using namespace demo;

const QString kPaySubsystem = QStringLiteral("pay");

Reply statement(const Json& details, const Request& request)
{
    Json body = {{"code", 1}, {"msg", "查询成功"}, {"details", details}};
    body["empno"] = field(request, "empno").toStdString();
    return json(body);
}

void registerPay(Context& context)
{
    const Json salary = sample(kPaySubsystem, QStringLiteral("salary.json"));
    const Json bonus = sample(kPaySubsystem, QStringLiteral("bonus.json"));
    const Json attendance = sample(kPaySubsystem, QStringLiteral("attendance.json"));

    context.handle("/sap/ZPERSONAL_XZCX", [salary](const Request& request) {
        if (digitsField(request, "year").size() != 6)
            return refused("请选择年月");
        return json(salary);
    });
    const auto bonusOf = [bonus](const Request& request) {
        digitsField(request, "year");
        // A quarter's statement names its last month.
        if (const QString month = digitsField(request, "month"); !month.isEmpty() && (month.toInt() < 1 || month.toInt() > 12))
            throw BadBody();
        const std::string type = field(request, "BType").toStdString();
        // Without a type the older screen asks for the month's salary lines.
        const Json details = type.empty() ? Json::array() : bonus.value(type, Json::array());
        return statement(details, request);
    };
    context.handle("/sap/ZPERSONAL_BONUSNEW", bonusOf);
    context.handle("/sap/ZPERSONAL_BONUSQPB", bonusOf);
    context.handle("/sapKQCX/ZPERSONAL_KQCX", [attendance](const Request& request) {
        digitsField(request, "year");
        // The kinds: "" monthly, "1" yearly.
        const QString kind = field(request, "btype");
        if (!kind.isEmpty() && kind != QStringLiteral("1"))
            throw BadBody();
        const bool yearly = kind == QStringLiteral("1");
        return statement(attendance.value(yearly ? "year" : "month", Json::array()), request);
    });
    context.handle("/sapCI/ZHR_TEVEN", [attendance](const Request& request) {
        return statement(attendance.value("clockin", Json::array()), request);
    });
}

} // namespace

OA_DEMO_SUBSYSTEM(pay, registerPay)
