/*
 * Tests the logging module: info and warning lines pass through a redactor that replaces the
 * values of secret keys with *** before they reach the sink given to setSink. The tests capture
 * lines with a lambda sink, check masking on short samples and on megabyte lines, and check that
 * concurrent writers and sink swaps keep lines whole and in order. Each test that installs a sink
 * clears it at the end.
 */
#include "platform/foundation/Log.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// One input line and the exact text the sink must receive for it.
struct RedactionCase {
    const char* line;
    const char* expected;
};

TEST(Log, secretValuesNeverReachTheSink)
{
    // The samples cover keys after = or : with optional spaces, names that only end in a secret
    // word (repassword, accessToken, lockCipherKey), and values quoted with " or ' that may hold
    // escaped quotes and commas. An unquoted value runs to the next & , or ;, so "hunter 2" is
    // masked whole, while "tokens" and an empty value are left alone.
    const RedactionCase cases[] = {
        {"token=abc123&mobile=13800138000", "token=***&mobile=13800138000"},
        {"GET /x?mobile=1&token=abc123", "GET /x?mobile=1&token=***"},
        {R"({"code":1,"token":"abc123","name":"x"})", R"({"code":1,"token":"***","name":"x"})"},
        {R"({"password" : "p\"a,ss"})", R"({"password" : "***"})"},
        {R"({'secret': 'abc123'})", R"({'secret': '***'})"},
        {R"({"uuid":1234567})", R"({"uuid":***})"},
        {"password: hunter 2", "password: ***"},
        {"Password=abc123", "Password=***"},
        {"repassword=abc123, code=1", "repassword=***, code=1"},
        {"accessToken = abc123", "accessToken = ***"},
        {"lock.uuid=0123456789abcdef0123456789abcdef", "lock.uuid=***"},
        {"lockCipherKey: 9C4D0E73AA", "lockCipherKey: ***"},
        {"key=abc123;token=def456", "key=***;token=***"},
        // a quoted value cut off before its closing quote is masked to the end
        {R"({"token":"abc123)", R"({"token":"***")"},
        {R"(password='p\'abc123)", R"(password='***')"},
        // lines without a secret key pass unchanged
        {"code=0 msg=ok", "code=0 msg=ok"},
        {"keyboard will show", "keyboard will show"},
        {"tokens: 3", "tokens: 3"},
        {"token=", "token="},
    };
    QStringList captured;
    platform::log::setSink([&captured](const QString& line) { captured << line; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        captured.clear();
        platform::log::info(QString::fromUtf8(c.line));
        platform::log::warning(QString::fromUtf8(c.line));
        // Each line is logged at two levels, so exactly two lines must arrive, and both must be
        // masked the same way.
        ASSERT_EQ(captured.size(), 2);
        EXPECT_EQ(captured[0].toStdString(), c.expected);
        EXPECT_EQ(captured[1].toStdString(), c.expected);
        // Beyond the exact match, the info line must hold no fragment of any secret.
        for (const char* secret : {"abc123", "def456", "hunter", "p\\\"a", "0123456789abcdef", "9C4D"})
            EXPECT_FALSE(captured[0].contains(QString::fromUtf8(secret)));
    }
    // Clears the sink, since the lambda refers to a local list that goes out of scope.
    platform::log::setSink({});
}

// A scanned code is logged whole and may be a megabyte of anything: every shape is masked or
// passed in one pass over the line (a pattern that backtracks over it never returns).
TEST(Log, megabyteLinesOfAnyShapeAreMaskedInOnePass)
{
    // 2^20, so 1,048,576 characters.
    constexpr qsizetype kLong = 1 << 20;
    const QString letters(kLong, QLatin1Char('Q'));
    // Each repetition is a backslash and a quote, two characters, so kLong / 2 repetitions make a
    // line of kLong characters.
    const QString escapedQuotes = QStringLiteral(R"(\")").repeated(kLong / 2);
    const struct {
        QString line;
        QString expected;
    } cases[] = {
        {letters, letters},
        {QStringLiteral("token=") + letters, QStringLiteral("token=***")},
        {QStringLiteral("二维码内容") + letters + QStringLiteral("token"), QStringLiteral("二维码内容") + letters + QStringLiteral("token")},
        {QStringLiteral("password=\"") + letters, QStringLiteral("password=\"***\"")},
        {QStringLiteral(R"("key":")") + escapedQuotes + QStringLiteral(R"(","code":1)"),
         QStringLiteral(R"("key":"***","code":1)")},
        {QStringLiteral("token ").repeated(kLong / 6), QStringLiteral("token ").repeated(kLong / 6)},
        {QStringLiteral("key=1,").repeated(kLong / 6), QStringLiteral("key=***,").repeated(kLong / 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.left(24).toStdString());
        // Calls redact directly; no sink is involved.
        EXPECT_EQ(platform::log::redact(c.line), c.expected);
    }
}

// Workers write lines while the main thread swaps the sink: every line reaches one of the
// sinks whole, each thread's lines in the order written, and a sink that is not thread-safe
// itself (a plain list) is never entered by two threads at once.
TEST(Log, linesFromManyThreadsReachTheSinkWholeAndInOrder)
{
    constexpr int kThreads = 8;
    constexpr int kLines = 400;
    std::vector<QString> first, second;
    // Each sink appends by reference to a plain vector that takes no lock, so lines arriving whole
    // and unmixed show that the module itself serialises calls to the sink.
    auto into = [](std::vector<QString>& lines) {
        return [&lines](const QString& line) { lines.push_back(line); };
    };
    platform::log::setSink(into(first));
    // Writers spin until go, so they all start together and overlap the sink swaps.
    std::atomic<bool> go{false};
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([t, &go] {
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < kLines; ++i) {
                // Five words per line; the fifth is a secret pair that must arrive masked, and %2
                // puts i into the line twice.
                const QString line = QStringLiteral("thread %1 line %2 token=secret%2").arg(t).arg(i);
                if (i % 2)
                    platform::log::info(line);
                else
                    platform::log::warning(line);
            }
        });
    }
    go = true;
    // 200 swaps alternate between the two lists while the writing goes on; swap 0 picks second.
    for (int swap = 0; swap < 200; ++swap)
        platform::log::setSink(into(swap % 2 ? first : second));
    for (std::thread& writer : writers)
        writer.join();
    platform::log::setSink({});

    int seen = 0;
    for (const std::vector<QString>* lines : {&first, &second}) {
        // Order is checked per sink: a thread's lines may be split across both lists, but within
        // each list its line numbers must rise.
        std::vector<int> lastInThisSink(kThreads, -1);
        for (const QString& line : *lines) {
            const QStringList words = line.split(u' ');
            ASSERT_EQ(words.size(), 5) << line.toStdString();
            const int t = words[1].toInt();
            const int i = words[3].toInt();
            ASSERT_TRUE(t >= 0 && t < kThreads) << line.toStdString();
            EXPECT_EQ(words[4], QStringLiteral("token=***"));
            EXPECT_GT(i, lastInThisSink[t]) << line.toStdString();
            lastInThisSink[t] = i;
            ++seen;
        }
    }
    // 8 × 400 = 3200: no line is lost across the swaps.
    EXPECT_EQ(seen, kThreads * kLines);
}

} // namespace
