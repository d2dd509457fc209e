#include "FormKind.h"
#include "HeldReplies.h"
#include "JsonBound.h"

#include <QUrlQuery>

#include <algorithm>

#include <deque>
#include <map>
#include <memory>

namespace demo {

namespace {

struct KindState {
    FormKindRoutes routes;
    std::string db;
    std::string server;
    std::map<std::string, Json> lists;   // "1" .. "4" -> array of records
    std::deque<std::string> created;     // numbers of the forms filed here, oldest first
    int nextNumber = 1;
    qint64 listWrapping = 0;             // what a list's reply holds besides the list
};

std::vector<std::shared_ptr<KindState>>& kinds()
{
    static std::vector<std::shared_ptr<KindState>> all;
    return all;
}

// The list replies kept written for the next client hold at most this together: a quarter of what
// all connections may be owed, room for three of the longest lists (a client that asks for three
// kinds' at once is not served a copy of each, built anew).
constexpr qint64 kHeldListBytes = kMaxOwedTotal / 4;

// Each list's reply, written once until its kind's lists change, for every kind together.
HeldReplies& heldLists()
{
    static HeldReplies held(kHeldListBytes);
    return held;
}

// The key of a kind's replies among the held ones: its list path, then the list's key.
std::string heldPrefix(const KindState& kind)
{
    return std::string(kind.routes.listPath) + '\n';
}

Json listReply(const KindState& kind, const Json& list)
{
    return {{"code", 1}, {"msg", "ok"}, {"checkitems", list}, {"db", kind.db}, {"server", kind.server}};
}

Json formParameters(const Request& request)
{
    Json parameters = Json::object();
    const auto form = request.form();
    for (auto it = form.begin(); it != form.end(); ++it) {
        std::string value = it.value().toStdString();
        if (value.size() > kMaxTextBytes)
            throw BadBody();
        parameters[it.key().toStdString()] = std::move(value);
    }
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
    const Json body = bodyJson(request);
    const std::string db = bodyText(body, "db");
    const std::string number = bodyText(body, "fromno");
    for (const auto& kind : kinds()) {
        if (kind->db != db)
            continue;
        if (!removeForm(kind->lists["3"], number))
            return refused("未找到该单据");
        removeForm(kind->lists["4"], number);
        heldLists().dropStartingWith(heldPrefix(*kind));
        return json({{"code", 1}, {"msg", "ok"}, {"db", kind->db}, {"server", kind->server}});
    }
    return refused("未找到该单据");
}

} // namespace

void forEachCreatedForm(const QString& subsystem, const std::function<void(const Json&)>& each)
{
    for (const auto& kind : kinds()) {
        if (kind->routes.subsystem != subsystem)
            continue;
        for (const Json& record : kind->lists["4"])
            if (std::find(kind->created.begin(), kind->created.end(), record.value("frmno", "")) != kind->created.end())
                each(record);
    }
}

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
    // New numbers follow the samples' own, so that a filed form never shares a sample's number.
    for (const auto& [key, list] : kind->lists) {
        for (const Json& record : list) {
            const QString number = QString::fromStdString(record.is_object() ? record.value("frmno", "") : "");
            bool good = false;
            const int running = number.startsWith(kind->routes.numberPrefix)
                                    ? number.mid(kind->routes.numberPrefix.size()).toInt(&good)
                                    : 0;
            if (good)
                kind->nextNumber = std::max(kind->nextNumber, running + 1);
        }
    }
    kind->listWrapping = jsonBound(listReply(*kind, Json::array())) - jsonBound(Json::array());
    kinds().push_back(kind);

    context.handle(kind->routes.listPath, [kind](const Request& request) {
        const std::string key = field(request, "key").toStdString();
        const auto it = kind->lists.find(key);
        if (it == kind->lists.end())
            return refused("未知的列表");
        if (const Reply* written = heldLists().find(heldPrefix(*kind) + key))
            return *written;
        const Reply reply = json(listReply(*kind, it->second));
        heldLists().keep(heldPrefix(*kind) + key, reply);
        return reply;
    }, [kind](const Request& request) -> qint64 {
        // A list's reply is built only when it is not held written already; filed forms make it
        // megabytes long.
        const std::string key = field(request, "key").toStdString();
        const auto it = kind->lists.find(key);
        if (it == kind->lists.end() || heldLists().holds(heldPrefix(*kind) + key))
            return 0;
        return kind->listWrapping + jsonBound(it->second);
    });

    for (const char* path : kind->routes.createPaths) {
        context.handle(path, [kind](const Request& request) {
            const Json parameters = kind->routes.createIsJson ? bodyJson(request) : formParameters(request);
            const QString number = kind->routes.numberPrefix
                                   + QStringLiteral("%1").arg(kind->nextNumber, 6, 10, QLatin1Char('0'));
            // Read before anything is counted: a body without the kind's keys, or with a value
            // of another type, is refused (BadBody) and uses up no number.
            const Json record = kind->routes.recordFromCreate(parameters, number);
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
            heldLists().dropStartingWith(heldPrefix(*kind));
            kind->lists["1"].insert(kind->lists["1"].begin(), record);
            kind->lists["4"].insert(kind->lists["4"].begin(), record);
            kind->created.push_back(number.toStdString());
            // A server left running keeps the latest forms filed with it, not every one.
            if (kind->created.size() > kKeptPerKind) {
                for (auto& [key, list] : kind->lists)
                    removeForm(list, kind->created.front());
                kind->created.pop_front();
            }
            return json(reply);
        });
    }

    context.handle("/notesccd/notessetzuofei", voidForm);
}

} // namespace demo
