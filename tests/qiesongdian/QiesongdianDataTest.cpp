/*
 * Tests the form-data helpers and the request wrappers of the cut and restore forms. equipmentList
 * splits "&#"-separated fields and keeps empty entries. readEquipmentPiece finds a scanned key
 * across the per-piece lists and refuses when the key is absent, a list is too short, or the piece
 * is done. equipmentPairs joins sbno/pno entries up to rowcount. The PowerRequests tests run the
 * list, operate, send and check calls against the fixture's server, checking both the strict
 * decoding of replies and the form fields posted.
 */
#include "PowerFixture.h"

#include "app/qiesongdian/QiesongdianRequests.h"

#include <gtest/gtest.h>

using app::Json;
using app::QiesongdianData;

namespace {

// Maps null to nullopt and anything else to a UTF-8 QString, so case tables can tell an absent
// field from an empty one ("" stays an empty string).
std::optional<QString> text(const char* value)
{
    return value ? std::optional<QString>(QString::fromUtf8(value)) : std::nullopt;
}

// A form whose seven per-piece lists all hold these entries.
QiesongdianData uniformForm(const char* scankey, const char* operate, const char* others)
{
    QiesongdianData form;
    form.scankey = text(scankey);
    form.operate = text(operate);
    // The chained assignment gives the six other lists one shared value, and single cases then
    // override one field.
    form.pdsname = form.sbname = form.beizhu = form.pno = form.sbno = form.lockout = text(others);
    return form;
}

// Absent and empty fields each yield one empty entry, not an empty list. "A&#" keeps a trailing
// empty entry, and only the full two-character "&#" splits, so "A&B#C" stays whole.
TEST(EquipmentList, SplitsKeepingEveryEntry)
{
    struct Case {
        const char* field;
        QStringList entries;
    };
    const Case cases[] = {
        {nullptr, {QString()}},
        {"", {QString()}},
        {"A", {QStringLiteral("A")}},
        {"A&#B&#C", {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {"A&#&#C", {QStringLiteral("A"), QString(), QStringLiteral("C")}},
        {"A&#", {QStringLiteral("A"), QString()}},
        {"A&B#C", {QStringLiteral("A&B#C")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field ? c.field : "(absent)");
        EXPECT_EQ(app::equipmentList(text(c.field)), c.entries);
    }
    // An index past the end or below zero yields an empty string rather than failing.
    EXPECT_EQ(app::equipmentEntry({QStringLiteral("A")}, 1), QString());
    EXPECT_EQ(app::equipmentEntry({QStringLiteral("A")}, -1), QString());
}

// Pieces are numbered from 1 at the first matching key, so a duplicate B at indexes 1 and 2 gives
// "2", and keys match case-sensitively. A lockout list shorter than the others refuses only keys
// whose index lies past it. A short pno refuses even index 0. Only an exact "1" in operate counts
// as done, so " 1", "01" and empty entries are pending. last is true when every other piece is
// done, as with "1&#&#1" and key B.
TEST(EquipmentList, ReadsOnePieceOrRefusesIt)
{
    using app::EquipmentRefusal;
    struct Case {
        const char* name;
        QiesongdianData form;
        const char* key;
        std::optional<EquipmentRefusal> refusal;
        QString number;
        bool last = false;
    };
    QiesongdianData unequal = uniformForm("A&#B&#C", "0&#0", "x&#y");
    QiesongdianData shortLockout = uniformForm("A&#B", "0&#0", "x&#y");
    shortLockout.lockout = QStringLiteral("2");
    QiesongdianData shortPno = uniformForm("A&#B&#C", "0&#0&#0", "x&#y&#z");
    shortPno.pno = QStringLiteral("p&#q");
    QiesongdianData noOperate = uniformForm("A", nullptr, "x");
    const Case cases[] = {
        {"first of duplicate keys", uniformForm("A&#B&#B", "0&#0&#0", "x&#y&#z"), "B", std::nullopt, "2", false},
        {"case kept", uniformForm("A&#B", "0&#0", "x&#y"), "b", EquipmentRefusal::notInForm, {}},
        {"key past shorter lists", unequal, "C", EquipmentRefusal::incomplete, {}},
        {"key within shorter lists", unequal, "B", std::nullopt, "2", false},
        {"lockout too short", shortLockout, "B", EquipmentRefusal::incomplete, {}},
        {"lockout reaches", shortLockout, "A", std::nullopt, "1", false},
        {"one list shorter", shortPno, "A", EquipmentRefusal::incomplete, {}},
        {"done", uniformForm("A&#B&#C", "1&#&#1", "x&#y&#z"), "C", EquipmentRefusal::done, {}},
        {"empty entry pending, others done", uniformForm("A&#B&#C", "1&#&#1", "x&#y&#z"), "B", std::nullopt, "2", true},
        {"another pending", uniformForm("A&#B&#C", "0&#0&#1", "x&#y&#z"), "B", std::nullopt, "2", false},
        {"' 1' is pending", uniformForm("A&#B", " 1&#0", "x&#y"), "A", std::nullopt, "1", false},
        {"'01' is pending", uniformForm("A&#B", "01&#1", "x&#y"), "A", std::nullopt, "1", true},
        {"single piece, no operate", noOperate, "A", std::nullopt, "1", true},
        {"single piece done", uniformForm("A", "1", "x"), "A", EquipmentRefusal::done, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = app::readEquipmentPiece(c.form, QString::fromUtf8(c.key));
        if (c.refusal) {
            ASSERT_TRUE(std::holds_alternative<EquipmentRefusal>(read));
            EXPECT_EQ(std::get<EquipmentRefusal>(read), *c.refusal);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<app::EquipmentPiece>(read));
        const auto& piece = std::get<app::EquipmentPiece>(read);
        EXPECT_EQ(piece.number, c.number);
        EXPECT_EQ(piece.last, c.last);
        // Ties the piece's index to the sbno entry at that position.
        EXPECT_EQ(piece.sbno, app::equipmentEntry(app::equipmentList(c.form.sbno), piece.index));
    }
}

// The count comes from rowcount. If it is absent, zero, negative, non-numeric or starts with a
// space, the result is empty. Otherwise it is capped at the sbno entries: "3" over two sbno and
// one pno gives "A1/P1,A2/", with the missing pno empty. A 23-digit count still gives one pair,
// and absent lists count as one empty entry, giving "/".
TEST(EquipmentList, CellPairsClampTheCount)
{
    struct Case {
        const char* rowcount;
        const char* sbno;
        const char* pno;
        QString pairs;
    };
    const Case cases[] = {
        {"2", "A1&#A2", "P1&#P2", QStringLiteral("A1/P1,A2/P2")},
        {nullptr, "A1", "P1", QString()},
        {"0", "A1", "P1", QString()},
        {"1", "A1&#A2", "P1&#P2", QStringLiteral("A1/P1")},
        {"-1", "A1", "P1", QString()},
        {"abc", "A1", "P1", QString()},
        {" 1", "A1", "P1", QString()},
        {"99999999999", "A1&#A2", "P1&#P2", QStringLiteral("A1/P1,A2/P2")},
        {"99999999999999999999999", "A1", "P1", QStringLiteral("A1/P1")},
        {"3", "A1&#A2", "P1", QStringLiteral("A1/P1,A2/")},
        {"2", nullptr, nullptr, QStringLiteral("/")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rowcount ? c.rowcount : "(absent)");
        QiesongdianData form;
        form.rowcount = text(c.rowcount);
        form.sbno = text(c.sbno);
        form.pno = text(c.pno);
        EXPECT_EQ(app::equipmentPairs(form), c.pairs);
    }
}

using PowerRequests = PowerTest;

// A null field reads as absent, unknown keys are ignored and an empty object still decodes as a
// form. A missing, null or non-object list, or a non-text field, fails with -1 and the data-error
// text. A code other than 1 passes the server's code and msg through.
TEST_F(PowerRequests, ListDecodesStrictlyAndWhole)
{
    const Json form = {{"frmno", "QD1"}, {"system", "一号系统"}, {"caozuo", nullptr}, {"unknown", 5}};
    struct Case {
        const char* name;
        Json reply;
        int rows;   // -1: fails with the code and message below
        qint64 code = 0;
        QString message;
    };
    const Case cases[] = {
        {"empty list", {{"code", 1}, {"checkitems", Json::array()}}, 0},
        {"null is absent, unknown keys ignored", {{"code", 1}, {"checkitems", {form, Json::object()}}}, 2},
        {"no list", {{"code", 1}}, -1, -1, QStringLiteral("数据错误!!!")},
        {"null list", {{"code", 1}, {"checkitems", nullptr}}, -1, -1, QStringLiteral("数据错误!!!")},
        {"list of texts", {{"code", 1}, {"checkitems", {"a"}}}, -1, -1, QStringLiteral("数据错误!!!")},
        {"a number in one form", {{"code", 1}, {"checkitems", {form, {{"rowcount", 2}}}}}, -1, -1,
         QStringLiteral("数据错误!!!")},
        {"an array in one form", {{"code", 1}, {"checkitems", {{{"sbno", {"A"}}}}}}, -1, -1,
         QStringLiteral("数据错误!!!")},
        {"server refusal", {{"code", 3}, {"msg", "无此值班人"}}, -1, 3, QStringLiteral("无此值班人")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.replyJson(path("/notesqsd/checkQSDForDutyMan"), c.reply);
        RequestOutcome<std::vector<QiesongdianData>> out;
        app::fetchQiesongdianList(QStringLiteral("2"), out.success(), out.failure());
        ASSERT_TRUE(out.wait());
        if (c.rows < 0) {
            EXPECT_FALSE(out.value);
            EXPECT_EQ(out.code, c.code);
            EXPECT_EQ(out.message, c.message);
        } else {
            ASSERT_TRUE(out.value);
            EXPECT_EQ(int(out.value->size()), c.rows);
        }
    }
    // Only the last case's request is inspected, and the duty key passed in goes out as "key".
    const auto sent = server.requestsTo(path("/notesqsd/checkQSDForDutyMan")).back().form();
    EXPECT_EQ(sent.value(QStringLiteral("key")), QStringLiteral("2"));
}

// Operate, send and check each post form text built from their arguments and the session, and
// decode the reply into their result type.
TEST_F(PowerRequests, OperateSendAndCheckPostTheirTextsAndDecodeTheReply)
{
    app::User::shared().setMobile(QStringLiteral("13900000001"));
    const Json ok = {{"code", 1}, {"frmname", "切电单"}, {"frmno", "QD1"}, {"db", "x"}};
    server.replyJson(path("/notesqsd/notesOperateQSD4"), ok);
    server.replyJson(path("/notesqsd/notesQSDSDWZG3"), {{"code", 1}, {"frmno", 5}});
    server.replyJson(path("/notesqsd/checkQRcode"), {{"code", 1}});

    app::QiesongdianOperation op;
    op.key = QStringLiteral("1");
    op.number = QStringLiteral("2");
    op.description = QStringLiteral("已断开 & 挂牌");
    op.phoneTime = QStringLiteral("2026/12/13 08:05");
    RequestOutcome<app::QiesongdianReturnDataModel> operated;
    app::operateQiesongdian(op, operated.success(), operated.failure());
    ASSERT_TRUE(operated.wait());
    ASSERT_TRUE(operated.value);
    EXPECT_EQ(operated.value->frmname, QStringLiteral("切电单"));
    const auto form = server.requestsTo(path("/notesqsd/notesOperateQSD4")).back().form();
    // Text with spaces and an ampersand must come back intact through form encoding.
    EXPECT_EQ(form.value(QStringLiteral("description")), QStringLiteral("已断开 & 挂牌"));
    EXPECT_EQ(form.value(QStringLiteral("number")), QStringLiteral("2"));
    EXPECT_EQ(form.value(QStringLiteral("phoneTime")), QStringLiteral("2026/12/13 08:05"));
    // Fields left unset on the operation are still posted, each as an empty string.
    for (const char* empty : {"frmNo", "mage", "nextSigner", "jianhuMan", "lockId", "address"}) {
        SCOPED_TRACE(empty);
        ASSERT_TRUE(form.contains(QLatin1String(empty)));
        EXPECT_EQ(form.value(QLatin1String(empty)), QString());
    }

    RequestOutcome<app::QiesongdianStateReturnDataModel> sent;
    app::sendQiesongdianForm(QStringLiteral("2"), QString(), QStringLiteral("李四"), QStringLiteral("王五"),
                             sent.success(), sent.failure());
    ASSERT_TRUE(sent.wait());
    EXPECT_EQ(sent.code, -1);   // a numeric frmno is no record
    EXPECT_EQ(sent.message, QStringLiteral("数据错误!!!"));
    ASSERT_FALSE(server.requestsTo(path("/notesqsd/notesQSDSDWZG3")).isEmpty());
    const auto sendForm = server.requestsTo(path("/notesqsd/notesQSDSDWZG3")).back().form();
    EXPECT_EQ(sendForm.value(QStringLiteral("nextSigner")), QStringLiteral("李四"));
    EXPECT_EQ(sendForm.value(QStringLiteral("jianhuMan")), QStringLiteral("王五"));
    // frmNo is posted even though the value passed for it is empty.
    EXPECT_TRUE(sendForm.contains(QStringLiteral("frmNo")));

    const QString scanned = QStringLiteral("{\"key\":\"EQ-1\"}");
    RequestOutcome<app::ScansshebeiResult> checked;
    app::checkEquipmentCode(scanned, checked.success(), checked.failure());
    ASSERT_TRUE(checked.wait());
    ASSERT_TRUE(checked.value);   // neither member is needed
    const auto checkForm = server.requestsTo(path("/notesqsd/checkQRcode")).back().form();
    // The scanned text goes out unchanged as skey, together with the session's mobile.
    EXPECT_EQ(checkForm.value(QStringLiteral("skey")), scanned);
    EXPECT_EQ(checkForm.value(QStringLiteral("mobile")), QStringLiteral("13900000001"));
}

} // namespace
