// The stand-in server's vehicle kind, as `./run --demo` serves it.
#include "PaicheFixture.h"

#include "app/gongwupaiche/PaicheData.h"
#include "support/DemoServerProcess.h"

namespace {

// Runs against the demo server process instead of the fixture's in-process server, so nothing is
// pointed at it until it reports ready and its base address is set.
TEST_F(PaicheTest, StandInListsFormsAndFilesNewOnesOnEitherPath)
{
    support::DemoServerProcess demo(OA_DEMO_SERVER);
    ASSERT_TRUE(demo.ready());
    app::setBaseURL(demo.base());

    // Each of the four list keys must answer with at least one form; SCOPED_TRACE names the key
    // when one fails.
    for (const char* key : {"1", "2", "3", "4"}) {
        SCOPED_TRACE(key);
        Answer<std::vector<app::PaicheData>> list;
        app::fetchPaicheList(QString::fromLatin1(key), list.onSuccess(), list.onFailure());
        ASSERT_TRUE(list.arrived());
        ASSERT_TRUE(list.value);
        EXPECT_FALSE(list.value->empty());
    }

    // Each creation path files a form in turn, and the new form must then appear exactly once in
    // list "1", matched by form number and reason, so a missing row or a duplicate both fail.
    for (const QString& createPath : {app::kPaicheCreatePath, app::kPaicheSupervisorCreatePath}) {
        SCOPED_TRACE(createPath.toStdString());
        auto values = app::PaicheCreateValues::fromSession();
        values.reasons = QStringLiteral("送样品");
        values.name2 = QStringLiteral("张三");
        values.s = QStringLiteral("09");
        Answer<app::PaicheReturnDataModel> filed;
        app::createPaiche(values, createPath, filed.onSuccess(), filed.onFailure());
        ASSERT_TRUE(filed.arrived());
        ASSERT_TRUE(filed.value);
        ASSERT_TRUE(filed.value->frmno);

        Answer<std::vector<app::PaicheData>> pending;
        app::fetchPaicheList(QStringLiteral("1"), pending.onSuccess(), pending.onFailure());
        ASSERT_TRUE(pending.arrived());
        ASSERT_TRUE(pending.value);
        int found = 0;
        for (const app::PaicheData& row : *pending.value)
            found += row.frmno == filed.value->frmno && row.reasons == QStringLiteral("送样品");
        EXPECT_EQ(found, 1);
    }
}

} // namespace
