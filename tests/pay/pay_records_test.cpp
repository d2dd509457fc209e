// Decoding of the salary, bonus, attendance and training replies.

#include "app/pay/KaoqingRecords.h"
#include "app/pay/SalaryRecords.h"
#include "app/training/SubprojectListViewController.h"
#include "app/training/TrainingRecords.h"

#include <gtest/gtest.h>

using app::Json;

namespace {

// One reply to decode: name tags the failure trace, reply is raw JSON text, and decodes says
// whether decodeModel should yield a value.
struct DecodeCase {
    const char* name;
    const char* reply;
    bool decodes;
};

// Checks only whether decodeModel<T> returned a value for each parsed reply, not what that value
// holds.
template <class T>
void expectCases(const std::vector<DecodeCase>& cases)
{
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::decodeModel<T>(Json::parse(c.reply)).has_value(), c.decodes);
    }
}

} // namespace

// From these cases: details and each line's subproject are required, though either may be empty.
// JSON null counts as absent, and an amount given as a number fails the whole statement.
TEST(PayRecords, SalaryStatementNeedsItsLinesAndTheirSubItems)
{
    expectCases<app::pay::SalaryDetail>({
        {"no details", R"({"code":1})", false},
        {"line without subproject", R"({"details":[{"title":"a"}]})", false},
        {"empty sub-list", R"({"details":[{"title":"a","subproject":[]}]})", true},
        {"empty details", R"({"details":[]})", true},
        {"nulls are absent", R"({"bankn":null,"ename":null,"details":[{"title":null,"data":null,"subproject":[{"subtitle":null,"subdata":null}]}]})", true},
        {"amount as a number", R"({"details":[{"data":12,"subproject":[]}]})", false},
    });
}

// Here code must be a number, and msg and empno must be present and non-null; an empty details
// list passes.
TEST(PayRecords, BonusStatementNeedsNumericCodeEmpnoAndMsg)
{
    expectCases<app::pay::QuerySalary>({
        {"complete", R"({"code":1,"msg":"ok","empno":"E1","details":[]})", true},
        {"code as text", R"({"code":"1","msg":"ok","empno":"E1","details":[]})", false},
        {"no msg", R"({"code":1,"empno":"E1","details":[]})", false},
        {"null msg", R"({"code":1,"msg":null,"empno":"E1","details":[]})", false},
        {"no empno", R"({"code":1,"msg":"ok","details":[]})", false},
    });
}

// details must be a list, and a subdata given as a number fails the reply, while a null content
// still decodes.
TEST(PayRecords, AttendanceNeedsDetailsOfTexts)
{
    expectCases<app::pay::KaoqingDetail>({
        {"empty list", R"({"code":1,"details":[]})", true},
        {"no details", R"({"code":1})", false},
        {"details a dictionary", R"({"details":{}})", false},
        {"subdata a number", R"({"details":[{"subtitle":"a","subdata":3}]})", false},
        {"null content", R"({"details":[{"content":null}]})", true},
    });
}

TEST(PayRecords, TrainingCourseListIsStrictAndSubProjectsLenient)
{
    using app::training::TrainingRecordsDataModel;
    expectCases<TrainingRecordsDataModel>({
        {"code only", R"({"code":1})", true},
        {"code as text", R"({"code":"1"})", false},
        {"total a number", R"({"code":1,"alltimetotal":12})", false},
        // A broken course list is an error, not an empty year.
        {"one bad course", R"({"code":1,"alltimetotal":"9","details":[{"trainname":"a"},{"trainname":5},{}]})", false},
        {"details a text", R"({"code":1,"details":"x"})", false},
        {"details null", R"({"code":1,"details":null})", true},
    });

    // A sub-project list with a wrongly typed field, or one that is not a list at all, leaves that
    // course's subproject absent instead of failing the reply. Fields a sub-project lacks stay
    // absent.
    const auto record = app::decodeModel<TrainingRecordsDataModel>(Json::parse(R"({"code":1,"details":[
        {"trainname":"bad subs","subproject":[{"vol":3}]},
        {"trainname":"text subs","subproject":"x"},
        {"trainname":"one sub","subproject":[{"begdate":"2026/01/02"}]}]})"));
    ASSERT_TRUE(record && record->details);
    ASSERT_EQ(record->details->size(), 3u);
    EXPECT_FALSE((*record->details)[0].subproject);
    EXPECT_FALSE((*record->details)[1].subproject);
    ASSERT_TRUE((*record->details)[2].subproject);
    const auto& sub = (*record->details)[2].subproject->front();
    EXPECT_EQ(sub.begdate, QStringLiteral("2026/01/02"));
    EXPECT_FALSE(sub.vol);
    EXPECT_FALSE(sub.company);
}

// Absent fields show as "-", but a lecturer set to an empty QString shows nothing after its
// caption, so absent and empty are told apart.
TEST(PayRecords, SubProjectListLinesMarkAbsentValuesOnly)
{
    app::training::Subprojectone sub;
    sub.ename = QStringLiteral("课一");
    sub.lecturer = QString();
    EXPECT_EQ(app::training::SubprojectListViewController::linesOf(sub),
              QStringLiteral("课程名: 课一\n开始日期: -\n讲师: \n学时: -\n是否通过: -"));
}
