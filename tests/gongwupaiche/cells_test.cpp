#include "PaicheFixture.h"

#include "app/gongwupaiche/PaicheCells.h"
#include "platform/ui/Label.h"

#include <functional>

namespace {

// Every field is filled, so each case changes only the field it tests. Hours and minutes are
// two-digit strings, as the time line prints them unchanged.
app::PaicheData record()
{
    app::PaicheData r;
    r.frmno = QStringLiteral("PC1");
    r.frmstate = QStringLiteral("签核中");
    r.reasons = QStringLiteral("接待");
    r.name2 = QStringLiteral("张三");
    r.name3 = QStringLiteral("等二人");
    r.lyr = QStringLiteral("2021/03/05");
    r.s = QStringLiteral("08");
    r.f = QStringLiteral("30");
    r.lyr2 = QStringLiteral("2021/03/05");
    r.s2 = QStringLiteral("17");
    r.f2 = QStringLiteral("00");
    r.nextsigner = QStringLiteral("王五");
    return r;
}

TEST(PaicheCellText, TimeLineFollowsTheHours)
{
    // Each case carries a name for SCOPED_TRACE, an edit applied to a fresh record, and the exact
    // expected line in UTF-8.
    struct Case {
        const char* what;
        std::function<void(app::PaicheData&)> change;
        const char* text;
    };
    const Case cases[] = {
        {"both", [](app::PaicheData&) {}, "乘车日期: 2021/03/05 08:30 - 2021/03/05 17:00"},
        {"start only", [](app::PaicheData& r) { r.s2 = QString(); }, "乘车日期: 2021/03/05 08:30"},
        {"end only, no end minute",
         [](app::PaicheData& r) {
             // An empty start hour drops the start date and time as a whole. An absent end minute
             // still leaves the colon after the end hour, which gives "…17:".
             r.s = QString();
             r.f2.reset();
         },
         "乘车日期: 2021/03/05 17:"},
        {"no hours, dates present",
         [](app::PaicheData& r) {
             // With neither hour, only the caption remains even though both dates are set, so the
             // hours, not the dates, decide which parts show.
             r.s.reset();
             r.s2 = QString();
         },
         "乘车日期: "},
    };
    // QList::value returns an empty string when fewer than three lines exist, so a short list
    // fails the comparison instead of reading out of range.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::PaicheData r = record();
        c.change(r);
        EXPECT_EQ(app::paicheTimeLine(r), QString::fromUtf8(c.text));
        EXPECT_EQ(app::paicheCellText(r, false).lines.value(2), QString::fromUtf8(c.text));
    }
}

TEST(PaicheCellText, EveryRowShowsItsOwnRecord)
{
    struct Case {
        const char* what;
        std::function<void(app::PaicheData&)> change;
        const char* passengers;
    };
    // An absent passenger field shows the record like an empty one: never invented texts.
    const Case cases[] = {
        {"both parts", [](app::PaicheData&) {}, "乘车人:张三   等二人"},
        {"no more passengers", [](app::PaicheData& r) { r.name3.reset(); }, "乘车人:张三   "},
        {"empty passengers", [](app::PaicheData& r) { r.name2 = QString(); }, "乘车人:   等二人"},
        {"absent passengers", [](app::PaicheData& r) { r.name2.reset(); }, "乘车人:   等二人"},
    };
    // Passing true adds the next-signer line at index 3. The passenger line joins name2 and name3
    // with three spaces, and an empty or reset part leaves only its own side blank.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::PaicheData r = record();
        c.change(r);
        const app::FormListCellText text = app::paicheCellText(r, true);
        EXPECT_EQ(text.lines.value(0), QString::fromUtf8(c.passengers));
        EXPECT_EQ(text.lines.value(1), QStringLiteral("乘车理由: 接待"));
        EXPECT_EQ(text.lines.value(3), QStringLiteral("下一签办: 王五"));
        EXPECT_EQ(text.state, QStringLiteral("签核中"));
        EXPECT_EQ(text.formNumber, QStringLiteral("PC1"));
    }
    // A default record with false gives exactly three lines with empty state and number, so
    // nothing is filled in from elsewhere.
    app::PaicheData bare;
    const app::FormListCellText text = app::paicheCellText(bare, false);
    EXPECT_EQ(text.lines.size(), 3);
    EXPECT_EQ(text.state, QString());
    EXPECT_EQ(text.formNumber, QString());
}

// A new cell shows its captions. setModel with a record fills the labels, and setModel(nullopt)
// leaves the last texts in place instead of restoring the captions. BohuiViewCell has three lines
// and a bohuibutton; MypaicheViewCell has no such button.
TEST_F(PaicheTest, CellsStartWithTheirCaptionsAndKeepTextsWithoutARecord)
{
    app::DaishenpiCell pending;
    EXPECT_EQ(pending.lineCount(), 4);
    EXPECT_EQ(pending.lineLabel(0)->text(), QStringLiteral("乘车人:"));
    EXPECT_EQ(pending.lineLabel(3)->text(), QStringLiteral("下一签办:"));
    EXPECT_EQ(pending.formNumberLabel()->text(), QStringLiteral("单号:"));
    pending.setModel(record());
    EXPECT_EQ(pending.formNumberLabel()->text(), QStringLiteral("PC1"));
    pending.setModel(std::nullopt);
    EXPECT_EQ(pending.lineLabel(1)->text(), QStringLiteral("乘车理由: 接待"));

    app::BohuiViewCell returned;
    EXPECT_EQ(returned.lineCount(), 3);
    ASSERT_TRUE(returned.bohuibutton());
    app::MypaicheViewCell own;
    EXPECT_FALSE(own.bohuibutton());
}

} // namespace
