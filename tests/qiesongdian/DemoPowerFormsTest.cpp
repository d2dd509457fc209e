/*
 * Runs the app's power-form requests against a demo server process and checks each reply end to
 * end. The server is a member, so it starts before SetUp, which then points the app's base URL at
 * it. The list helper fetches the forms for one key and fails the test on a timeout or an error
 * message. The single test lists forms, records one equipment piece, sends the form, then checks
 * an equipment code, each step reading back what the previous one changed.
 */
#include "PowerFixture.h"

#include "app/core/Server.h"
#include "app/qiesongdian/QiesongdianRequests.h"
#include "support/DemoServerProcess.h"

#include <gtest/gtest.h>

namespace {

// The demo's power forms through the app's own requests: the lists, a recorded piece, a sent
// form, the code check.
class DemoPowerForms : public PowerTest {
protected:
    void SetUp() override
    {
        PowerTest::SetUp();
        // ASSERT here ends SetUp early, so the test body is skipped when the server never became
        // ready.
        ASSERT_TRUE(m_demo.ready());
        app::setBaseURL(m_demo.base());
    }
    std::vector<app::QiesongdianData> list(const char* key)
    {
        RequestOutcome<std::vector<app::QiesongdianData>> out;
        app::fetchQiesongdianList(QString::fromLatin1(key), out.success(), out.failure());
        EXPECT_TRUE(out.wait());
        EXPECT_TRUE(out.value) << out.message.toStdString();
        // The failure is already recorded above; an empty vector lets the caller's own asserts
        // stop the test.
        return out.value.value_or(std::vector<app::QiesongdianData>{});
    }

    support::DemoServerProcess m_demo{OA_DEMO_SERVER};
};

TEST_F(DemoPowerForms, ListsRecordSendAndCheck)
{
    const auto cuts = list("1");
    ASSERT_FALSE(cuts.empty());
    const app::QiesongdianData& form = cuts.front();
    // Both optionals are dereferenced below, so the test stops if either is missing.
    ASSERT_TRUE(form.qsdurlname && form.frmno);
    EXPECT_TRUE(form.qsdurlname->endsWith(QStringLiteral("/LockAPI")));
    EXPECT_FALSE(list("2").empty());

    // The first pending piece of the first cut form is recorded, and the list shows it done.
    const QStringList keys = app::equipmentList(form.scankey);
    ASSERT_FALSE(keys.isEmpty());
    const QString key = keys.front();
    const auto piece = app::readEquipmentPiece(form, key);
    ASSERT_TRUE(std::holds_alternative<app::EquipmentPiece>(piece));
    app::QiesongdianOperation op;
    op.key = QStringLiteral("1");
    op.frmNo = *form.frmno;
    op.number = std::get<app::EquipmentPiece>(piece).number;
    op.description = QStringLiteral("已断开");
    RequestOutcome<app::QiesongdianReturnDataModel> operated;
    app::operateQiesongdian(op, operated.success(), operated.failure());
    ASSERT_TRUE(operated.wait());
    ASSERT_TRUE(operated.value) << operated.message.toStdString();
    EXPECT_EQ(operated.value->frmno, form.frmno);
    const auto listedAfter = list("1");
    ASSERT_FALSE(listedAfter.empty());
    const auto after = app::readEquipmentPiece(listedAfter.front(), key);
    // Once recorded, the same key reads back as a refusal of kind done instead of a piece.
    ASSERT_TRUE(std::holds_alternative<app::EquipmentRefusal>(after));
    EXPECT_EQ(std::get<app::EquipmentRefusal>(after), app::EquipmentRefusal::done);

    // Sending takes it off the list.
    RequestOutcome<app::QiesongdianStateReturnDataModel> sent;
    app::sendQiesongdianForm(QStringLiteral("1"), *form.frmno, QStringLiteral("李四"), QStringLiteral("王五"),
                             sent.success(), sent.failure());
    ASSERT_TRUE(sent.wait());
    ASSERT_TRUE(sent.value);
    // Exactly one form leaves the list, compared with the count taken at the start.
    EXPECT_EQ(list("1").size(), cuts.size() - 1);

    RequestOutcome<app::ScansshebeiResult> checked;
    // The code is a small JSON object holding the recorded key.
    app::checkEquipmentCode(QStringLiteral("{\"key\":\"%1\"}").arg(key), checked.success(), checked.failure());
    ASSERT_TRUE(checked.wait());
    ASSERT_TRUE(checked.value);
    ASSERT_TRUE(checked.value->qrcode);
    const QStringList numbers = app::equipmentList(form.sbno);
    ASSERT_FALSE(numbers.isEmpty());
    EXPECT_TRUE(checked.value->qrcode->contains(numbers.front()));
}

} // namespace
