// What the stand-in server of the demo answers for every form kind: "/common/*" from one table,
// and a kind's create reply shaped by its hook.
#include "support/DemoServerProcess.h"
#include "support/SignedInScreenTest.h"

#include "app/core/Request.h"
#include "support/WaitProbes.h"

namespace {

using Json = nlohmann::json;

class StandInServer : public SignedInScreenTest {
protected:
    // The reply's dictionary, or a discarded value on a failure.
    Json post(const char* path, Json parameters, bool asJson = false)
    {
        std::optional<Json> reply;
        const auto success = [&reply](const app::AppResponse& response) { reply = response.json; };
        const auto failure = [&reply](qint64, const QString&) { reply = Json(Json::value_t::discarded); };
        if (asJson)
            app::requestJSONEncoded(QString::fromLatin1(path), app::HTTPMethod::post, std::move(parameters), success, failure);
        else
            app::requestFormEncoded(QString::fromLatin1(path), app::HTTPMethod::post, std::move(parameters), success, failure);
        EXPECT_TRUE(probes::waitUntil([&reply] { return reply.has_value(); }, probes::kWaitCeilingMs));
        return reply.value_or(Json(Json::value_t::discarded));
    }
    // A create body with every key of the kind (each "x"), then `values`: the server refuses one
    // without them.
    static Json createBody(std::initializer_list<const char*> keys, const Json& values)
    {
        Json body = Json::object();
        for (const char* key : keys)
            body[key] = "x";
        body.update(values);
        return body;
    }
};

TEST_F(StandInServer, AnswersFormNamesByTableAndShapesACreateReplyByKind)
{
    support::DemoServerProcess demo(OA_DEMO_SERVER);
    ASSERT_TRUE(demo.ready());
    app::setBaseURL(demo.base());

    struct Case {
        const char* table;
        const char* formName;
    };
    for (const Case& c : {Case{"qingjiadan", "请假单"}, Case{"PalletManage", "栈板管理单"}, Case{"jiabanshenqing", "加班单"}, Case{"NewKind", "NewKind"}}) {
        SCOPED_TRACE(c.table);
        const Json reply = post("/common/getfromName", {{"empno", "E001"}, {"costCenter", "CC10"}, {"OU1", "总公司"},
                                                        {"tableName", c.table}});
        EXPECT_EQ(reply.value("frmname", ""), c.formName);
        EXPECT_EQ(reply.value("companyname", ""), "示例集团总部");
        EXPECT_EQ(reply.value("empno", ""), "E001");
    }
    EXPECT_EQ(post("/common/getDeptManager", {{"username", "张三"}}).value("domainzg", ""), "Bob/信息部主管");

    // The leave kind names its outing variant in the create reply.
    const auto leave = [](const char* frm) {
        return createBody({"applyUnit", "username", "agentMan", "daysDescription", "CancelAbsence", "TotalRestHours",
                           "type", "fDate", "fTime", "tDate", "tTime", "hours", "deptflow"},
                          {{"frm", frm}});
    };
    EXPECT_EQ(post("/notes2/notescreateQJ", leave("2"), true).value("frmname", ""), "公出单");
    EXPECT_EQ(post("/notes2/notescreateQJ", leave("1"), true).value("frmname", ""), "请假单");

    // Attendance: the hours of a span on a shift, and the limit asked once before filing.
    const Json half = post("/notescq/setScheduleDefineDWSAHours", {{"hourRang", "0"}, {"DWSText", "A1 常日班"}});
    EXPECT_EQ(half.value("hours", ""), "4");
    EXPECT_EQ(half.value("endtime", ""), "12:00");
    EXPECT_EQ(half.value("hourrang", ""), "0");
    const auto attendance = [](const char* flag) {
        return createBody({"overTimeDate", "selrang", "D", "DC", "startTime", "endTime", "hours", "deptflow", "username", "ou2"},
                          {{"reason", "已达上限"}, {"flag", flag}});
    };
    EXPECT_EQ(post("/notescq/notescreateCQD", attendance("0"), true).value("sign", ""), "0");
    const Json filed = post("/notescq/notescreateCQD", attendance("1"), true);
    EXPECT_FALSE(filed.contains("sign"));
    EXPECT_FALSE(filed.value("frmno", "").empty());
}

// A filed ticket form shows in "签核中" with what was sent, "type" read back as "tpye".
TEST_F(StandInServer, AFiledTicketFormShowsInSignOff)
{
    support::DemoServerProcess demo(OA_DEMO_SERVER);
    ASSERT_TRUE(demo.ready());
    app::setBaseURL(demo.base());

    EXPECT_EQ(post("/notesdp/getdeptapprove", {{"OU1", "总公司"}}).value("bmzszg", ""), "Bob");
    const Json filed = post("/notesdp/notescreateDP",
                            {{"cbzx", "CC20 研发中心"}, {"type", "火车票"}, {"reason", "返台探亲"},
                             {"routing", "上海-台北"}, {"begin", "2026/12/20"}, {"end", "2026/12/27"},
                             {"condition", ""}, {"deptflow", "赵六,Bob"}},
                            true);
    const std::string number = filed.value("frmno", "");
    ASSERT_FALSE(number.empty());
    EXPECT_EQ(filed.value("frmname", ""), "订票核定单");
    const Json pending = post("/notesdp/checkDPForApplyMan", {{"mobile", ""}, {"key", "1"}});
    Json shown;
    for (const Json& row : pending.value("checkitems", Json::array()))
        if (row.value("frmno", "") == number)
            shown = row;
    ASSERT_TRUE(shown.is_object());
    EXPECT_EQ(shown.value("frmstate", ""), "签核中");
    EXPECT_EQ(shown.value("costcenter", ""), "CC20 研发中心");
    EXPECT_EQ(shown.value("tpye", ""), "火车票");
    EXPECT_EQ(shown.value("reason", ""), "返台探亲");
    EXPECT_EQ(shown.value("nextsigner", ""), "赵六");
}

} // namespace
