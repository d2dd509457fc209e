// Agent settings: three companies, each with its settings kept in memory for the run; a save
// replaces one company's settings, or every company's for "all". A company never saved has no
// entry, which the form shows as empty rows. A save names one of the three companies (or "all")
// and sends every value as a text.

#include "DemoServer.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

using namespace demo;

const char* const kItemKeys[] = {"agentname", "agentstart", "magent", "magtswitch", "medate",
                                 "msdate", "pubedate", "pubsdate", "subagedate", "subagsdate",
                                 "subagtswitch", "submitagent"};

struct AgentBook {
    Json companies = Json::array();
    std::map<std::string, Json> settings;   // company -> one item of the twelve keys
};

// The twelve values of a sample or a save; a value of another type than text throws BadBody.
Json itemFrom(const Json& values)
{
    Json item = Json::object();
    for (const char* key : kItemKeys)
        item[key] = bodyText(values, key);
    return item;
}

void registerDelegation(Context& context)
{
    auto book = std::make_shared<AgentBook>();
    const Json data = sample(QStringLiteral("delegation"), QStringLiteral("settings.json"));
    book->companies = data.value("companies", Json::array());
    const Json settings = data.value("settings", Json::object());
    for (const auto& [company, values] : settings.items())
        book->settings[company] = itemFrom(values);

    context.handle("/notesdlr/checkDLRCompany", [book](const Request&) {
        return json({{"code", 1}, {"msg", "ok"}, {"companies", book->companies}});
    });
    context.handle("/notesdlr/checkDLRForApplyMan", [book](const Request& request) {
        const std::string company = field(request, "company").toStdString();
        Json items = Json::array();
        if (const auto it = book->settings.find(company); it != book->settings.end())
            items.push_back(it->second);
        return json({{"code", 1}, {"msg", "ok"}, {"server", "notes.example"}, {"db", nullptr},
                     {"checkitems", items}});
    });
    context.handle("/notesdlr/notessetDLR", [book](const Request& request) {
        const Json body = bodyJson(request);
        const std::string company = bodyText(body, "company");
        if (company.empty())
            return refused("缺少公司");
        const Json item = itemFrom(body);
        if (company != "all" && std::find(book->companies.begin(), book->companies.end(), Json(company)) == book->companies.end())
            return badBody();
        if (company == "all") {
            for (const Json& each : book->companies) {
                if (each.is_string())
                    book->settings[each.get<std::string>()] = item;
            }
        } else {
            book->settings[company] = item;
        }
        return json({{"code", 1}, {"msg", company == "all" ? "所有公司的代理人已设定" : "代理人已设定"}});
    });
}

} // namespace

OA_DEMO_SUBSYSTEM(delegation, registerDelegation)
