// The lock server of the power forms, under "/LockAPI" on this server (the sample power forms
// carry http://127.0.0.1:PORT/LockAPI as their lock server). It knows the padlocks of
// samples/qiesongdian/lockserver.json: "DEMO-LOCK-01" is the padlock the demo's simulated radio
// carries, "DEMO-LOCK-02" one with a low battery. Requests need the "uuid" header; each
// confirmed open or close updates the padlock's state, and the reports are kept and printed.

#include "DemoServer.h"

#include <QTextStream>

#include <deque>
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

// A string member of a request body, "" when absent or of another type.
std::string text(const Json& body, const char* key)
{
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Reply lockReply(int code, const char* message)
{
    return json({{"code", code}, {"msg", message}});
}

void registerQiesongdian(Context& context)
{
    auto& server = context.server;
    const Json config = sample(QStringLiteral("qiesongdian"), QStringLiteral("lockserver.json"));
    const QString base = QString::fromStdString(config.value("base", "/LockAPI"));
    auto state = std::make_shared<LockServerState>();
    state->uuid = QByteArray::fromStdString(config.value("uuid", ""));
    for (const Json& lock : config.value("locks", Json::array()))
        state->locks[lock.value("lockId", "")] = lock;

    // Every lock path checks the access value first, as the real lock server does.
    const auto guarded = [state](std::function<Reply(const Json&)> answer) {
        return [state, answer](const Request& request) {
            if (state->uuid.isEmpty() || request.header("uuid") != state->uuid)
                return lockReply(401, "uuid错误");
            const Json body = request.json();
            if (!body.is_object())
                return lockReply(400, "请求格式错误");
            return answer(body);
        };
    };

    server.handle(base + QStringLiteral("/lock/getLockInfo"), guarded([state](const Json& body) {
        const auto it = state->locks.find(text(body, "lockId"));
        if (it == state->locks.end())
            return lockReply(0, "锁不存在");
        return json({{"code", 200}, {"msg", "ok"}, {"data", it->second}});
    }));

    const auto keep = [state](const char* kind, const Json& body) {
        Json report = body;
        report["kind"] = kind;
        state->reports.push_back(report);
        if (state->reports.size() > kLastReports)
            state->reports.pop_front();
        QTextStream(stdout) << "oa-demo-server: lock " << kind << " report #" << ++state->reported << ' '
                            << QString::fromStdString(body.dump()) << '\n' << Qt::flush;
    };
    server.handle(base + QStringLiteral("/lock/lockRecordReport"), guarded([state, keep](const Json& body) {
        const auto it = state->locks.find(text(body, "lockId"));
        if (it == state->locks.end())
            return lockReply(0, "锁不存在");
        keep("record", body);
        it->second["state"] = text(body, "state") == "1" ? "1" : "0";
        if (const std::string battery = text(body, "electricity"); !battery.empty())
            it->second["electricity"] = battery;
        return lockReply(200, "ok");
    }));
    server.handle(base + QStringLiteral("/lock/workReport"), guarded([keep](const Json& body) {
        keep("work", body);
        return lockReply(200, "ok");
    }));
}

} // namespace

OA_DEMO_SUBSYSTEM(qiesongdian, registerQiesongdian)
