/*
 * Checks chuqingCellText on records decoded from JSON through decodeModel. Each case compares the
 * text's lines followed by its state and form number.
 */
#include "app/chuqingdan/ChuqingCells.h"
#include "app/core/DecodeModel.h"

#include <gtest/gtest.h>

// The list cases of the four attendance lists run with the other kinds' in tests/formlist.

namespace {

using Json = nlohmann::json;

TEST(ChuqingCellText, ShowsTheFirstPiecesAndBlanksWithoutAnApplicant)
{
    struct Case {
        const char* what;
        Json record;
        bool nextSigner;
        QStringList expected;   // the lines, then state and number
    };
    // Every key holds a distinct letter, so each expected line shows which key filled which place.
    const Json full = {{"applyman", "张三"}, {"reason", "R"}, {"frmstate", "S"}, {"d", "D"}, {"hours", "H"},
                       {"frmno", "N"}, {"overtimedate", "A"}, {"starttime", "B"}, {"endtime", "C"},
                       {"nextsigner", "P"}};
    Json noSigner = full;
    noSigner["nextsigner"] = "";
    Json twoDates = full;
    // The leading comma leaves an empty first piece, and the expected line shows the first real
    // date, so empty pieces are passed over.
    twoDates["overtimedate"] = ",2026/12/19,2026/12/20";
    // With hours and state gone, their places come out empty while the separators around them
    // remain.
    twoDates.erase("hours");
    twoDates.erase("frmstate");
    // The nextSigner flag adds a fourth line only when true. An empty signer still takes that line
    // as an empty string, while false leaves it out.
    const Case cases[] = {
        {"all four lines", full, true, {"出勤事由: R", "时数:D - H", "出勤时间: A B - C", "下一签办: P", "S", "N"}},
        {"empty signer", noSigner, true, {"出勤事由: R", "时数:D - H", "出勤时间: A B - C", "", "S", "N"}},
        {"other lists show no signer", full, false, {"出勤事由: R", "时数:D - H", "出勤时间: A B - C", "S", "N"}},
        {"first date, no hours or state", twoDates, false,
         {"出勤事由: R", "时数:D - ", "出勤时间: 2026/12/19 B - C", "", "N"}},
        {"&# shown as it comes", {{"applyman", "x"}, {"reason", "a&#b&#"}}, false,
         {"出勤事由: a&#b&#", "时数: - ", "出勤时间:   - ", "", ""}},
        {"no applicant blanks everything", {{"frmno", "N"}, {"reason", "R"}}, true, {"", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto record = app::decodeModel<app::ChuqingData>(c.record);
        // Decoding must succeed even for sparse records; missing keys become empty members.
        ASSERT_TRUE(record);
        const auto text = app::chuqingCellText(*record, c.nextSigner);
        // Without an applicant every place is blank, the state and number included, even when the
        // record has them.
        EXPECT_EQ(text.lines + QStringList({text.state, text.formNumber}), c.expected);
    }
}

} // namespace
