// The small shared idioms every screen leans on: lenient record fields, the one-line field
// list, form dates and their picker bounds, screen-bound callbacks and request stamps.

#include "app/core/DecodeModel.h"
#include "app/core/FormDate.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RequestStamp.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>

using app::Json;

namespace {

// OA_FIELD binds a member under its own name. app::field, used with Self (which OA_FIELDS
// provides), binds note under the different key "remark".
struct Version {
    QString name;
    qint64 number = 0;
    QString note;
    OA_FIELDS(Version, OA_FIELD(name), OA_LENIENT(number), app::field("remark", &Self::note))
};

TEST(RecordFields, KeysAreTheMemberNamesUnlessGiven)
{
    const auto v = app::decodeModel<Version>(Json::parse(R"({"name":"a","number":3,"remark":"r"})"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->name, "a");
    EXPECT_EQ(v->number, 3);
    EXPECT_EQ(v->note, "r");
    // Encoding writes the same keys, so decoding and then re-encoding gives back the original
    // object.
    EXPECT_EQ(app::encodeModel(*v), Json::parse(R"({"name":"a","number":3,"remark":"r"})"));
}

TEST(RecordFields, ALenientFieldNeverFailsItsRecordButAStrictOneDoes)
{
    // number is lenient: a missing key, the text "7" or null each leave it at 0, and the record
    // still decodes. name and note are strict, so a number for name, or no remark at all, fails
    // the record.
    for (const char* body : {R"({"name":"a","remark":"r"})", R"({"name":"a","number":"7","remark":"r"})",
                             R"({"name":"a","number":null,"remark":"r"})"}) {
        const auto v = app::decodeModel<Version>(Json::parse(body));
        ASSERT_TRUE(v) << body;
        EXPECT_EQ(v->number, 0) << body;
    }
    EXPECT_FALSE(app::decodeModel<Version>(Json::parse(R"({"name":1,"number":3,"remark":"r"})")));
    EXPECT_FALSE(app::decodeModel<Version>(Json::parse(R"({"name":"a","number":3})")));
}

TEST(FormDates, ReadAndWriteThePosixTextsOnly)
{
    using namespace app::formdate;
    // Dates are zero-padded year, month and day joined by slashes. Times are 24-hour hours and
    // minutes, with seconds only in the Seconds form.
    EXPECT_EQ(formatDate(QDate(2026, 2, 3)), "2026/02/03");
    EXPECT_EQ(formatTime(QTime(8, 5)), "08:05");
    EXPECT_EQ(formatDateTime(QDateTime(QDate(2026, 12, 1), QTime(23, 30))), "2026/12/01 23:30");
    EXPECT_EQ(formatDateTimeSeconds(QDateTime(QDate(2026, 12, 1), QTime(7, 3, 9))), "2026/12/01 07:03:09");
    EXPECT_EQ(parseDate("2026/02/03"), QDate(2026, 2, 3));
    // parseDate accepts only the slash form of a day that exists. Dashes, day-first order and an
    // impossible day all fail.
    for (const char* bad : {"", "2026-02-03", "2026/02/30", "03/02/2026", "abc"})
        EXPECT_FALSE(parseDate(QString::fromUtf8(bad))) << bad;
    // A comparison gives -1 when the first value is earlier and 1 when it is later. It gives
    // nothing when either text fails to parse.
    EXPECT_EQ(compareDates("2026/01/31", "2026/02/01"), -1);
    EXPECT_EQ(compareDateTimes("2026/02/01 10:00", "2026/02/01 09:59"), 1);
    EXPECT_FALSE(compareDates("2026/01/31", "tomorrow"));
}

TEST(FormDates, TodayComesFromTheInstalledClock)
{
    ManualClock clock;
    // Constructing the ManualClock is enough for today() to read its date instead of the real one.
    clock.setDateTime(QDateTime(QDate(2031, 7, 4), QTime(9, 0)));
    EXPECT_EQ(app::formdate::today(), QDate(2031, 7, 4));
}

TEST(FormDates, AMaximumRollsOverTheYearAndNeverFallsBeforeTheMinimum)
{
    using app::formdate::maximumDate;
    // maximumDate gives the last day of the given month, leap years included. A month past 12
    // rolls into the next year (13 is January, 14 February), and a minimum later than that day is
    // returned instead.
    struct Case { int year, month; QDate minimum, expected; };
    const Case cases[] = {
        {2026, 2, QDate(), QDate(2026, 2, 28)},
        {2028, 2, QDate(), QDate(2028, 2, 29)},
        {2026, 13, QDate(), QDate(2027, 1, 31)},
        {2026, 14, QDate(2026, 3, 1), QDate(2027, 2, 28)},
        {2026, 3, QDate(2027, 5, 6), QDate(2027, 5, 6)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(maximumDate(c.year, c.month, c.minimum), c.expected) << c.year << "-" << c.month;
}

TEST(BoundCallbacks, DoNothingOnceTheirScreenIsGone)
{
    auto screen = std::make_unique<QObject>();
    int calls = 0;
    // bound ties the callback to the QObject. Once the object is destroyed the call is dropped, so
    // only the first call's 2 is counted.
    auto callback = platform::bound(screen.get(), [&](int n) { calls += n; });
    callback(2);
    screen.reset();
    callback(5);
    EXPECT_EQ(calls, 2);
}

// A request's success and failure share its stamp: either may be the one that comes, and both
// are dropped once a later request (or a change of inputs) has taken a stamp.
TEST(RequestStamps, OnlyTheLatestRequestsReplyOrFailureCounts)
{
    // Trace: the first pair applies -1 and then 2, because both halves share one live stamp. The
    // second guard retires that stamp, so 3 and 4 are dropped. -5 and 6 apply, and invalidate then
    // retires the second stamp, dropping 7 and 8.
    platform::RequestStamp stamp;
    std::vector<int> applied;
    auto [firstDone, firstFailed] = stamp.guard([&](int v) { applied.push_back(v); },
                                                [&](int v) { applied.push_back(-v); });
    firstFailed(1);
    firstDone(2);
    auto [secondDone, secondFailed] = stamp.guard([&](int v) { applied.push_back(v); },
                                                  [&](int v) { applied.push_back(-v); });
    firstDone(3);
    firstFailed(4);
    secondFailed(5);
    secondDone(6);
    stamp.invalidate();
    secondDone(7);
    secondFailed(8);
    EXPECT_EQ(applied, (std::vector<int>{-1, 2, -5, 6}));
}

} // namespace
