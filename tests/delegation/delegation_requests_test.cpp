// The agent-settings records as the three requests decode them, and what a save sends.
#include "DelegationFixture.h"

#include "app/delegation/DelegationRequests.h"
#include "support/WaitProbes.h"

using app::Json;

namespace {

// Sets each of the twelve record keys to its own name plus -v, so the base record is complete and
// a case can drop or null any one key.
Json item()
{
    Json it = Json::object();
    for (const char* key : {"agentname", "agentstart", "magent", "magtswitch", "medate", "msdate", "pubedate",
                            "pubsdate", "subagedate", "subagsdate", "subagtswitch", "submitagent"})
        it[key] = std::string(key) + "-v";
    return it;
}

Json settingsReply()
{
    return {{"code", 1}, {"msg", "ok"}, {"server", "notes"}, {"db", "names.nsf"}, {"checkitems", Json::array({item()})}};
}

// Both callbacks set done, so a wait ends on either outcome; only the one that fired fills its
// fields.
struct Outcome {
    bool done = false;
    std::optional<app::CheckDLRForApplyManResponse> record;
    qint64 code = 0;
    QString message;
};

} // namespace

TEST_F(DelegationTest, SettingsRepliesDecodeOnlyWhenEveryRequiredFieldIsThere)
{
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        bool decodes;
    };
    // Decoding needs a numeric code, msg, server, and every item key present and not null. db may
    // be absent or null, and an empty checkitems list still decodes.
    const Case cases[] = {
        {"complete", [](Json&) {}, true},
        {"code as a text", [](Json& r) { r["code"] = "1"; }, false},
        {"empty checkitems", [](Json& r) { r["checkitems"] = Json::array(); }, true},
        {"an item missing a key", [](Json& r) { r["checkitems"][0].erase("subagtswitch"); }, false},
        {"an item with a null", [](Json& r) { r["checkitems"][0]["magent"] = nullptr; }, false},
        {"db absent", [](Json& r) { r.erase("db"); }, true},
        {"db null", [](Json& r) { r["db"] = nullptr; }, true},
        {"server absent", [](Json& r) { r.erase("server"); }, false},
        {"msg absent", [](Json& r) { r.erase("msg"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json reply = settingsReply();
        c.change(reply);
        server.replyJson(path("/notesdlr/checkDLRForApplyMan"), reply);
        Outcome out;
        // Each case waits for its own reply before the next reply is installed, so answers cannot
        // cross.
        app::fetchAgentSettings(
            QStringLiteral("demo"), QStringLiteral("示例电力公司"), QStringLiteral("示例公司"),
            [&](const app::CheckDLRForApplyManResponse& r) { out.done = true; out.record = r; },
            [&](qint64 code, const QString& message) { out.done = true; out.code = code; out.message = message; });
        ASSERT_TRUE(probes::waitUntil([&] { return out.done; }, probes::kWaitCeilingMs));
        EXPECT_EQ(out.record.has_value(), c.decodes);
        if (!c.decodes) {
            // Any decoding failure reaches the failure callback as code -1 with the generic
            // data-error text, not the server's message.
            EXPECT_EQ(out.code, -1);
            EXPECT_EQ(out.message, QStringLiteral("数据错误!!!"));
        }
    }
    // Every case sends the same arguments, so the last request shows the mapping: the first
    // argument is username, the second company, the third usercompany.
    const auto sent = server.requestsTo(path("/notesdlr/checkDLRForApplyMan")).back().form();
    EXPECT_EQ(sent.value("username"), QStringLiteral("demo"));
    EXPECT_EQ(sent.value("company"), QStringLiteral("示例电力公司"));
    EXPECT_EQ(sent.value("usercompany"), QStringLiteral("示例公司"));
}

TEST_F(DelegationTest, CompanyRepliesNeedAListOfTexts)
{
    // The list must exist and hold only strings. One number in it, or a code sent as text, fails
    // the whole reply.
    const std::pair<Json, bool> cases[] = {
        {{{"code", 1}, {"msg", "ok"}, {"companies", {"甲", "乙"}}}, true},
        {{{"code", 1}, {"msg", "ok"}}, false},
        {{{"code", 1}, {"msg", "ok"}, {"companies", {"甲", 3}}}, false},
        {{{"code", "1"}, {"msg", "ok"}, {"companies", {"甲"}}}, false},
    };
    for (const auto& [reply, decodes] : cases) {
        SCOPED_TRACE(reply.dump());
        server.replyJson(path("/notesdlr/checkDLRCompany"), reply);
        std::optional<app::QueryCompany> got;
        std::optional<QString> failure;
        app::fetchAgentCompanies([&](const app::QueryCompany& r) { got = r; },
                                 [&](qint64, const QString& m) { failure = m; });
        ASSERT_TRUE(probes::waitUntil([&] { return got || failure; }, probes::kWaitCeilingMs));
        EXPECT_EQ(got.has_value(), decodes);
        if (got)
            EXPECT_EQ(got->companies, (std::vector<QString>{QStringLiteral("甲"), QStringLiteral("乙")}));
        else
            EXPECT_EQ(*failure, QStringLiteral("数据错误!!!"));
    }
}

TEST_F(DelegationTest, ASaveSendsTheFifteenValuesAsOneJsonObject)
{
    server.replyJson(path("/notesdlr/notessetDLR"), {{"code", 1}, {"msg", "已设定"}});
    app::AgentSettingsValues values;
    values.username = QStringLiteral("demo");
    values.usercompany = QStringLiteral("示例公司");
    values.company = QStringLiteral("all");
    values.magent = QStringLiteral("长江");
    values.msdate = QStringLiteral("2026/12/01");
    std::optional<QString> msg;
    // The failure callback is left empty, because this test expects success.
    app::saveAgentSettings(values, [&](const app::SetAgentResponse& r) { msg = r.msg; }, {});
    ASSERT_TRUE(probes::waitUntil([&] { return msg.has_value(); }, probes::kWaitCeilingMs));
    EXPECT_EQ(*msg, QStringLiteral("已设定"));
    const Json body = server.requestsTo(path("/notesdlr/notessetDLR")).back().json();
    // All fifteen keys are sent as strings even when unset, like medate here.
    for (const char* key : {"username", "usercompany", "company", "magent", "msdate", "medate", "magtswitch",
                            "agentname", "pubsdate", "pubedate", "agentstart", "submitagent", "subagsdate",
                            "subagedate", "subagtswitch"})
        EXPECT_TRUE(body.contains(key) && body[key].is_string()) << key;
    EXPECT_EQ(body["company"], "all");
    EXPECT_EQ(body["usercompany"], "示例公司");
    // An unset switch goes out as an empty string rather than being left out.
    EXPECT_EQ(body["magtswitch"], "");
}
