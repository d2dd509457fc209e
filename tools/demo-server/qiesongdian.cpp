// The power forms of the duty person (samples/qiesongdian/forms.json): the cut and restore lists,
// recording a piece's work (which marks it done), sending a form on (which takes it off its
// list) and the equipment code check. Their lock server address points at this server.
//
// The lock server of the power forms, under "/LockAPI" on this server (the sample power forms
// carry http://127.0.0.1:PORT/LockAPI as their lock server). It knows the padlocks of
// samples/qiesongdian/lockserver.json: "DEMO-LOCK-01" and "DEMO-LOCK-04", both bound to the
// padlocked piece "1号进线柜", are the padlocks the demo's simulated radio carries (two, so that
// one padlock of a piece open at a time can be tried), "DEMO-LOCK-02" one with a low battery.
// Requests need the "uuid" header; each confirmed open or close updates the padlock's state, and
// the reports are kept and printed.

#include "DemoServer.h"

#include <QTextStream>

#include <deque>
#include <map>
#include <string>
#include <vector>
#include <memory>

namespace {

using namespace demo;

struct LockServerState {
    QByteArray uuid;
    std::map<std::string, Json> locks;
    std::deque<Json> reports;   // the latest kLastReports
    std::size_t reported = 0;
};

constexpr std::size_t kLastReports = 100;
constexpr qsizetype kPrintedText = 64;   // characters of a report's value in the log

// A text of a kept form ("" when absent or of another type).
std::string text(const Json& body, const char* key)
{
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Reply lockReply(int code, const char* message)
{
    return json({{"code", code}, {"msg", message}});
}


// The power forms, by kind ("1" cut, "2" restore).
struct PowerFormsState {
    std::map<std::string, Json> forms;   // kind -> array of forms
};

const char* const kEntrySeparator = "&#";

std::vector<std::string> entries(const Json& form, const char* key)
{
    std::vector<std::string> out;
    std::string value = text(form, key);
    std::size_t start = 0;
    for (std::size_t at; (at = value.find(kEntrySeparator, start)) != std::string::npos; start = at + 2)
        out.push_back(value.substr(start, at - start));
    out.push_back(value.substr(start));
    return out;
}

std::string joined(const std::vector<std::string>& parts)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i)
        out += (i ? kEntrySeparator : "") + parts[i];
    return out;
}

// Sets entry `index` of a list, widening it with empty entries where it is shorter.
void setEntry(Json& form, const char* key, std::size_t index, const std::string& value)
{
    std::vector<std::string> parts = entries(form, key);
    if (parts.size() <= index)
        parts.resize(index + 1);
    parts[index] = value;
    form[key] = joined(parts);
}

const char* formName(const std::string& kind)
{
    return kind == "2" ? "送电单" : "切电单";
}

void registerPowerForms(Context& context)
{
    const Json samples = sample(QStringLiteral("qiesongdian"), QStringLiteral("forms.json"));
    const std::string lockServer = (context.origin() + QString::fromStdString(samples.value("lockServerPath", "/LockAPI")))
                                       .toStdString();
    auto state = std::make_shared<PowerFormsState>();
    for (const auto& [kind, name] : {std::pair{"1", "cut"}, std::pair{"2", "restore"}}) {
        Json forms = samples.value(name, Json::array());
        for (Json& form : forms)
            form["qsdurlname"] = lockServer;
        state->forms[kind] = forms;
    }
    const auto formsOf = [state](const QString& kind) -> Json* {
        const auto it = state->forms.find(kind.toStdString());
        return it == state->forms.end() ? nullptr : &it->second;
    };
    const auto find = [](Json& forms, const QString& frmno) -> Json* {
        for (Json& form : forms)
            if (text(form, "frmno") == frmno.toStdString())
                return &form;
        return nullptr;
    };

    context.handle("/notesqsd/checkQSDForDutyMan", [formsOf](const Request& request) {
        Json* forms = formsOf(field(request, "key"));
        if (!forms)
            return refused("表单类型错误");
        return json({{"code", 1}, {"msg", "ok"}, {"checkitems", *forms}});
    });

    context.handle("/notesqsd/notesOperateQSD4", [formsOf, find](const Request& request) {
        const QString kind = field(request, "key");
        Json* forms = formsOf(kind);
        Json* form = forms ? find(*forms, field(request, "frmNo")) : nullptr;
        if (!form)
            return refused("查无此表单");
        bool ok = false;
        const int number = field(request, "number").toInt(&ok);
        if (!ok || number < 1 || std::size_t(number) > entries(*form, "scankey").size())
            return refused("设备序号错误");
        const std::size_t index = std::size_t(number - 1);
        const std::string description = keptField(request, "description").toStdString();
        const std::string photo = keptField(request, "mage").toStdString();
        setEntry(*form, "operate", index, "1");
        setEntry(*form, "description", index, description);
        setEntry(*form, "mage", index, photo);
        return json({{"code", 1}, {"msg", "ok"}, {"frmname", formName(kind.toStdString())},
                     {"frmno", text(*form, "frmno")}, {"db", "qsd.nsf"}, {"server", "demo"}});
    });

    context.handle("/notesqsd/notesQSDSDWZG3", [formsOf](const Request& request) {
        const QString kind = field(request, "key");
        Json* forms = formsOf(kind);
        if (!forms)
            return refused("表单类型错误");
        const std::string frmno = field(request, "frmNo").toStdString();
        for (auto it = forms->begin(); it != forms->end(); ++it) {
            if (text(*it, "frmno") != frmno)
                continue;
            forms->erase(it);
            return json({{"code", 1}, {"msg", "ok"}, {"frmname", formName(kind.toStdString())},
                         {"frmno", frmno}, {"db", "qsd.nsf"}, {"server", "demo"}});
        }
        return refused("查无此表单");
    });

    context.handle("/notesqsd/checkQRcode", [state](const Request& request) {
        const Json code = parseLimited(field(request, "skey").toUtf8());
        const std::string key = code.is_object() ? bodyText(code, "key") : std::string();
        for (const auto& [kind, forms] : state->forms) {
            for (const Json& form : forms) {
                const std::vector<std::string> keys = entries(form, "scankey");
                for (std::size_t i = 0; i < keys.size(); ++i) {
                    if (keys[i] != key)
                        continue;
                    const auto entry = [&](const char* list) {
                        const std::vector<std::string> parts = entries(form, list);
                        return i < parts.size() ? parts[i] : std::string();
                    };
                    return json({{"code", 1}, {"qrcode", text(form, "system") + " " + entry("pdsname") + " "
                                                   + entry("sbname") + " " + entry("sbno")},
                                 {"urlname", ""}});
                }
            }
        }
        return json({{"code", 1}, {"qrcode", "未登记的设备"}});
    });
}

void registerQiesongdian(Context& context)
{
    registerPowerForms(context);
    auto& server = context.server;
    const Json config = sample(QStringLiteral("qiesongdian"), QStringLiteral("lockserver.json"));
    const QString base = QString::fromStdString(config.value("base", "/LockAPI"));
    auto state = std::make_shared<LockServerState>();
    state->uuid = QByteArray::fromStdString(config.value("uuid", ""));
    for (const Json& lock : config.value("locks", Json::array()))
        state->locks[lock.value("lockId", "")] = lock;

    // Every lock path checks the access value first, as the real lock server does; a body that
    // is not an object of texts carrying the path's keys is refused as malformed.
    const auto guarded = [state](std::function<Reply(const Json&)> answer) {
        return [state, answer](const Request& request) {
            if (state->uuid.isEmpty() || request.header("uuid") != state->uuid)
                return lockReply(401, "uuid错误");
            try {
                return answer(bodyJson(request));
            } catch (const BadBody&) {
                return lockReply(400, "请求格式错误");
            }
        };
    };

    server.handle(base + QStringLiteral("/lock/getLockInfo"), guarded([state](const Json& body) {
        const auto it = state->locks.find(requiredText(body, "lockId"));
        if (it == state->locks.end())
            return lockReply(0, "锁不存在");
        return json({{"code", 200}, {"msg", "ok"}, {"data", it->second}});
    }));

    // A report is kept and printed as its keys' texts (each cut short in the print), never as
    // the body it came in.
    const auto keep = [state](const char* kind, const Json& body, std::initializer_list<const char*> keys) {
        Json report = Json::object();
        Json printed = Json::object();
        for (const char* key : keys) {
            report[key] = requiredText(body, key);
            const QString value = QString::fromStdString(report[key].get<std::string>());
            printed[key] = (value.size() > kPrintedText ? value.left(kPrintedText) + u'…' : value).toStdString();
        }
        report["kind"] = kind;
        state->reports.push_back(report);
        if (state->reports.size() > kLastReports)
            state->reports.pop_front();
        QTextStream(stdout) << "oa-demo-server: lock " << kind << " report #" << ++state->reported << ' '
                            << QString::fromStdString(printed.dump()) << '\n' << Qt::flush;
        return report;
    };
    server.handle(base + QStringLiteral("/lock/lockRecordReport"), guarded([state, keep](const Json& body) {
        const auto it = state->locks.find(requiredText(body, "lockId"));
        if (it == state->locks.end())
            return lockReply(0, "锁不存在");
        const Json report = keep("record", body, {"type", "state", "lockId", "electricity", "createUser",
                                                  "equipmentName", "equipmentNo", "workOrder"});
        it->second["state"] = report.at("state") == "1" ? "1" : "0";
        if (const std::string battery = report.at("electricity").get<std::string>(); !battery.empty())
            it->second["electricity"] = battery;
        return lockReply(200, "ok");
    }));
    server.handle(base + QStringLiteral("/lock/workReport"), guarded([keep](const Json& body) {
        keep("work", body, {"type", "state", "lockId", "systemName", "equipmentName", "equipmentNo", "workOrder",
                            "phoneModel", "address", "remarks", "operator", "keyNumber"});
        return lockReply(200, "ok");
    }));
}

} // namespace

OA_DEMO_SUBSYSTEM(qiesongdian, registerQiesongdian)
