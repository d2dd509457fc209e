#include "FormKind.h"

#include <QUrlQuery>

#include <map>
#include <memory>

namespace demo {

namespace {

struct KindState {
    FormKindRoutes routes;
    std::string db;
    std::string server;
    std::map<std::string, Json> lists;   // "1" .. "4" -> array of records
    int nextNumber = 1;
};

std::vector<std::shared_ptr<KindState>>& kinds()
{
    static std::vector<std::shared_ptr<KindState>> all;
    return all;
}

Json formParameters(const Request& request)
{
    Json parameters = Json::object();
    const auto form = request.form();
    for (auto it = form.begin(); it != form.end(); ++it)
        parameters[it.key().toStdString()] = it.value().toStdString();
    return parameters;
}

bool removeForm(Json& list, const std::string& number)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->is_object() && it->value("frmno", "") == number) {
            list.erase(it);
            return true;
        }
    }
    return false;
}

// The void path is shared by every kind: the request's "db" names the kind.
Reply voidForm(const Request& request)
{
    const Json body = request.json();
    if (!body.is_object())
        return refused("请求格式错误");
    const std::string db = body.value("db", "");
    const std::string number = body.value("fromno", "");
    for (const auto& kind : kinds()) {
        if (kind->db != db)
            continue;
        if (!removeForm(kind->lists["3"], number))
            return refused("未找到该单据");
        removeForm(kind->lists["4"], number);
        return json({{"code", 1}, {"msg", "ok"}, {"db", kind->db}, {"server", kind->server}});
    }
    return refused("未找到该单据");
}

} // namespace

void signZeroOverLimit(const Json& parameters, const char* reasonKey, Json& reply)
{
    const auto text = [&parameters](const char* key) {
        const auto it = parameters.find(key);
        return it != parameters.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    if (text(reasonKey).find("上限") != std::string::npos && text("flag") != "1")
        reply["sign"] = "0";
}

void registerFormKind(Context& context, FormKindRoutes routes)
{
    auto kind = std::make_shared<KindState>();
    const Json forms = sample(routes.subsystem, QStringLiteral("forms.json"));
    kind->db = forms.value("db", "");
    kind->server = forms.value("server", "");
    const Json lists = forms.value("lists", Json::object());
    for (const char* key : {"1", "2", "3", "4"}) {
        const auto it = lists.find(key);
        kind->lists[key] = it != lists.end() && it->is_array() ? *it : Json::array();
    }
    kind->routes = std::move(routes);
    kinds().push_back(kind);
    auto& server = context.server;

    server.handle(at(kind->routes.listPath), [kind](const Request& request) {
        const std::string key = field(request, "key").toStdString();
        const auto it = kind->lists.find(key);
        if (it == kind->lists.end())
            return refused("未知的列表");
        return json({{"code", 1}, {"msg", "ok"}, {"checkitems", it->second}, {"db", kind->db},
                     {"server", kind->server}});
    });

    for (const char* path : kind->routes.createPaths) {
        server.handle(at(path), [kind](const Request& request) {
            const Json parameters = kind->routes.createIsJson ? request.json() : formParameters(request);
            if (!parameters.is_object())
                return refused("请求格式错误");
            const QString number = kind->routes.numberPrefix
                                   + QStringLiteral("%1").arg(kind->nextNumber, 6, 10, QLatin1Char('0'));
            Json reply = {{"code", 1}, {"msg", "ok"}, {"db", kind->db}, {"docid", number.toStdString()},
                          {"frmname", kind->routes.formName.toStdString()}, {"frmno", number.toStdString()},
                          {"server", kind->server}};
            if (kind->routes.createReply)
                kind->routes.createReply(parameters, reply);
            if (reply.value("sign", "") == "0") {
                reply.erase("frmno");
                reply.erase("docid");
                return json(reply);
            }
            ++kind->nextNumber;
            const Json record = kind->routes.recordFromCreate(parameters, number);
            kind->lists["1"].insert(kind->lists["1"].begin(), record);
            kind->lists["4"].insert(kind->lists["4"].begin(), record);
            return json(reply);
        });
    }

    server.handle(at("/notesccd/notessetzuofei"), voidForm);
}

} // namespace demo
