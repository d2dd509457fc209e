// The all-employee directory for both address books: a few hundred employees made from the
// sample's name parts (a fixed sequence, so every run shows the same people), every
// seventeenth without a job number, plus the sample's extra entries.

#include "DemoServer.h"

namespace {

using namespace demo;

Json makeDirectory(const Json& sample)
{
    const Json surnames = sample.value("surnames", Json::array());
    const Json given = sample.value("given", Json::array());
    const Json companies = sample.value("companies", Json::array());
    const Json departments = sample.value("departments", Json::array());
    Json items = Json::array();
    if (surnames.empty() || given.empty() || companies.empty() || departments.empty())
        return items;
    const int count = sample.value("count", 0);
    std::uint32_t state = 12345u;
    auto next = [&state](std::size_t bound) {
        state = state * 1664525u + 1013904223u;
        return std::size_t((state >> 8) % bound);
    };
    for (int i = 0; i < count; ++i) {
        // One draw a statement: the operands of one expression may be evaluated in any order,
        // and the directory must be the same wherever the server is built.
        const std::size_t surname = next(surnames.size());
        const std::size_t name = next(given.size());
        const std::size_t company = next(companies.size());
        const std::size_t department = next(departments.size());
        Json employee = {{"username", surnames[surname].get<std::string>() + given[name].get<std::string>()},
                         {"ou1", companies[company]},
                         {"ou2", departments[department]}};
        if (i % 17 != 5) {
            char number[16];
            std::snprintf(number, sizeof number, "E%05d", 10001 + i);
            employee["jobnumber"] = number;
        }
        items.push_back(std::move(employee));
    }
    for (const Json& extra : sample.value("extra", Json::array()))
        items.push_back(extra);
    return items;
}

void registerContacts(Context& context)
{
    const Json items = makeDirectory(sample(QStringLiteral("contacts"), QStringLiteral("directory.json")));
    const Json reply = {{"code", 1}, {"msg", "ok"}, {"checkitems", items}};
    context.replyJson("/main/allHREmployee", reply);
    context.replyJson("/main/allHRnEmployee", reply);
}

} // namespace

OA_DEMO_SUBSYSTEM(contacts, registerContacts)
