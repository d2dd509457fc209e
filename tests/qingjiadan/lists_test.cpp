/*
 * Checks that app::qingjiaCellText, given a record decoded from JSON, builds the expected cell
 * lines followed by the state and the form number. Only the first entry of each comma-separated
 * period field is shown, a leading empty entry is skipped, and a record without an agentman key
 * blanks every line.
 */
#include "app/core/DecodeModel.h"
#include "app/qingjiadan/QingjiaCells.h"

#include <gtest/gtest.h>

// The list cases of the four leave lists run with the other kinds' in tests/formlist.

namespace {

using app::QingjiaData;
using Json = nlohmann::json;

TEST(QingjiaCellText, ShowsTheFirstLineAndBlanksWithoutAnAgent)
{
    // nextSigner adds the next-signer line, so the cases passing true expect one line more than
    // those passing false.
    struct Case {
        const char* what;
        Json record;
        bool nextSigner;
        QStringList expected;   // the lines, then state and number
    };
    const Case cases[] = {
        {"two lines show the first",
         {{"agentman", "李四"}, {"frmstate", "签核中"}, {"frmno", "QJ9"}, {"daysdescription", "事"},
          {"fdate", "2024/05/06,2024/05/07"}, {"ftime", "08:00,13:00"}, {"tdate", "2024/05/06,2024/05/07"},
          {"ttime", "12:00,17:00"}, {"nextsigner", "王五"}},
         true,
         {"代理人:李四", "请假事由: 事", "请假时间: 2024/05/06 08:00 - 2024/05/06 12:00", "下一签办: 王五", "签核中", "QJ9"}},
        {"a leading comma is skipped",
         {{"agentman", "李四"}, {"fdate", ",2024/05/07"}, {"ftime", "08:00"}, {"tdate", "2024/05/07"}, {"ttime", "17:00"}},
         false,
         {"代理人:李四", "请假事由: ", "请假时间: 2024/05/07 08:00 - 2024/05/07 17:00", "", ""}},
        {"no agent blanks everything", {{"frmno", "QJ9"}, {"frmstate", "签核中"}}, true, {"", "", "", "", "", ""}},
        {"missing period values", {{"agentman", ""}, {"fdate", ",,"}}, false,
         {"代理人:", "请假事由: ", "请假时间:   -  ", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Even fdate ",," decodes, so a failure here points at the record model and not at the
        // cell text.
        const auto record = app::decodeModel<QingjiaData>(c.record);
        ASSERT_TRUE(record);
        const auto text = app::qingjiaCellText(*record, c.nextSigner);
        // Joining state and form number onto the lines lets one comparison cover the whole cell.
        EXPECT_EQ(text.lines + QStringList({text.state, text.formNumber}), c.expected);
    }
}

} // namespace
