// Training records: the same three courses for any year (one of two sub-projects, one without,
// one with a long name), and the first of them alone for any month.

#include "DemoServer.h"

namespace {

using namespace demo;

void registerTraining(Context& context)
{
    const Json courses = sample(QStringLiteral("training"), QStringLiteral("courses.json"));
    context.handle("/sappxjl/ZHR_APP_TRAINING", [courses](const Request& request) {
        const Json year = courses.value("year", Json::array());
        // A year (yyyy) or a month (yyyyMM), in digits; anything else is not a period.
        const QString period = digitsField(request, "year");
        const bool monthly = period.size() == 6;
        if (!(period.size() == 4 || (monthly && period.right(2).toInt() >= 1 && period.right(2).toInt() <= 12)))
            throw BadBody();
        Json body = {{"code", 1}, {"msg", "查询成功"}, {"pernr", field(request, "empno").toStdString()}};
        body["details"] = monthly && !year.empty() ? Json::array({year.front()}) : year;
        body["alltimetotal"] = monthly ? "8" : courses.value("total", "0");
        return json(body);
    });
}

} // namespace

OA_DEMO_SUBSYSTEM(training, registerTraining)
