/*
 * Tests the text and the widgets that the overtime list cells build from one record. A table of
 * single-field changes to a shared base record checks each of the four lines that jiabanCellText
 * returns when its flag is true, while the form number and state stay fixed. With the flag false
 * only three lines come back. The fixture test then feeds records into the cell classes. It checks
 * that line counts differ by class, that only JiabanCellBH has a bohuibutton, and that a record
 * with no applicant clears every label, including ones filled by an earlier model.
 */
#include "JiabanFixture.h"

#include "app/jiabandan/JiabanCells.h"
#include "platform/ui/Label.h"

#include <functional>

namespace {

// Base record every case starts from. The expected time line shows how the comma lists are read:
// the first date piece is taken, and for the start the 17:00 after the leading comma, so empty
// pieces are skipped.
app::JiabanData record()
{
    app::JiabanData r;
    r.applyman = QStringLiteral("张三");
    r.frmno = QStringLiteral("JB1");
    r.frmstate = QStringLiteral("签核中");
    r.reason = QStringLiteral("盘点");
    r.overtimedate = QStringLiteral("2026/12/01,2026/12/02");
    r.starttime = QStringLiteral(",17:00");
    r.endtime = QStringLiteral("20:30");
    return r;
}

TEST(JiabanCellText, LinesFromTheRecord)
{
    // The change function edits a fresh copy of the base record, and line indexes the returned
    // lines. The text is UTF-8 and is compared after QString::fromUtf8.
    struct Case {
        const char* what;
        std::function<void(app::JiabanData&)> change;
        int line;
        const char* text;
    };
    const Case cases[] = {
        {"reason", [](app::JiabanData&) {}, 0, "加班事由: 盘点"},
        {"no reason", [](app::JiabanData& r) { r.reason.reset(); }, 0, "加班事由: "},
        {"连班 1", [](app::JiabanData& r) { r.allwork = QStringLiteral("1"); }, 1, "连班: 是"},
        {"连班 0", [](app::JiabanData& r) { r.allwork = QStringLiteral("0"); }, 1, "连班: 否"},
        {"连班 empty", [](app::JiabanData& r) { r.allwork = QString(); }, 1, "连班: 否"},
        {"连班 absent", [](app::JiabanData&) {}, 1, "连班: 否"},
        {"first pieces", [](app::JiabanData&) {}, 2, "加班时间: 2026/12/01 17:00 - 20:30"},
        {"commas only", [](app::JiabanData& r) { r.endtime = QStringLiteral(",,"); }, 2, "加班时间: 2026/12/01 17:00 - "},
        {"next signer", [](app::JiabanData& r) { r.nextsigner = QStringLiteral("王五"); }, 3, "下一签办: 王五"},
        {"empty next signer", [](app::JiabanData& r) { r.nextsigner = QString(); }, 3, ""},
        {"absent next signer", [](app::JiabanData&) {}, 3, ""},
    };
    // Each case rebuilds the record, so one case's change never leaks into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::JiabanData r = record();
        c.change(r);
        const app::FormListCellText text = app::jiabanCellText(r, true);
        // ASSERT rather than EXPECT, so a short result stops the case before lines[c.line] is
        // indexed.
        ASSERT_EQ(text.lines.size(), 4);
        EXPECT_EQ(text.lines[c.line], QString::fromUtf8(c.text));
        EXPECT_EQ(text.formNumber, QStringLiteral("JB1"));
        EXPECT_EQ(text.state, QStringLiteral("签核中"));
    }
    // With the flag false the same record yields one line fewer.
    EXPECT_EQ(app::jiabanCellText(record(), false).lines.size(), 3);
}

TEST_F(JiabanTest, CellsShowOnlyTheirOwnRecordAndBlankWithoutAnApplicant)
{
    app::JiabanCellBH cell;
    // Checked on a fresh cell before any model is set. The three lines here contrast with the four
    // of JiabanCell below.
    ASSERT_TRUE(cell.bohuibutton());
    EXPECT_EQ(cell.lineCount(), 3);
    cell.setModel(record());
    EXPECT_EQ(cell.lineLabel(0)->text(), QStringLiteral("加班事由: 盘点"));
    EXPECT_EQ(cell.formNumberLabel()->text(), QStringLiteral("JB1"));
    app::JiabanData other;
    other.frmno = QStringLiteral("JB2");   // no applicant: every label empty
    // Set over a model that filled the labels, so the checks below prove stale text is cleared
    // rather than kept.
    cell.setModel(other);
    for (int i = 0; i < cell.lineCount(); ++i)
        EXPECT_EQ(cell.lineLabel(i)->text(), QString());
    EXPECT_EQ(cell.formNumberLabel()->text(), QString());
    EXPECT_EQ(cell.stateLabel()->text(), QString());

    app::JiabanCell pending;
    EXPECT_EQ(pending.lineCount(), 4);
    EXPECT_FALSE(pending.bohuibutton());
    EXPECT_EQ(app::JiabanCellOther().lineCount(), 3);
}

} // namespace
