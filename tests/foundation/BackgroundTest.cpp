#include "platform/foundation/Background.h"
#include "support/WaitProbes.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <optional>
#include <vector>

namespace {

// What runs on the worker runs there, what comes back runs on the main thread, with the work's
// result; a context gone by then hears nothing.
TEST(InBackground, WorksOffTheMainThreadAndAnswersOnItUnlessItsContextWent)
{
    QThread* const main = QThread::currentThread();
    std::optional<int> answer;
    QThread* workedOn = nullptr;
    QThread* answeredOn = nullptr;
    QObject context;
    platform::inBackground(
        &context,
        [&] {
            workedOn = QThread::currentThread();
            return 42;
        },
        [&](int value) {
            answeredOn = QThread::currentThread();
            answer = value;
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, probes::kWaitCeilingMs));
    EXPECT_EQ(*answer, 42);
    EXPECT_NE(workedOn, main);
    EXPECT_EQ(answeredOn, main);

    bool heard = false;
    auto gone = std::make_unique<QObject>();
    platform::inBackground(gone.get(), [] { QThread::msleep(50); }, [&] { heard = true; });
    gone.reset();
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(20);
    EXPECT_FALSE(heard);
}

// Memory running out on the worker (a picture asking for more than there is) ends that work
// only: the caller hears an empty result, or its plain completion, and stops waiting.
TEST(InBackground, MemoryRunningOutGivesAnEmptyResultNotAnEndOfTheProgram)
{
    QObject context;
    std::optional<QImage> picture;
    std::optional<std::vector<int>> numbers;
    bool finished = false;
    platform::inBackground(&context, []() -> QImage { throw std::bad_alloc(); },
                           [&](QImage image) { picture = image; });
    platform::inBackground(&context, []() -> std::vector<int> { throw std::bad_alloc(); },
                           [&](std::vector<int> values) { numbers = values; });
    platform::inBackground(&context, [] { throw std::bad_alloc(); }, [&] { finished = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture && numbers && finished; }, probes::kWaitCeilingMs));
    EXPECT_TRUE(picture->isNull());
    EXPECT_TRUE(numbers->empty());
}

// Run only by the test below, in a process of its own: an object of the application's asks for
// work from its destructor, which runs while the application itself is being destroyed.
TEST(InBackgroundWhileClosing, DISABLED_AsksForWorkFromTheApplicationsTeardown)
{
    const QString marker = qEnvironmentVariable("OA_BACKGROUND_MARKER");
    auto* last = new QObject(QCoreApplication::instance());
    QObject::connect(last, &QObject::destroyed, [marker] {
        platform::inBackground(
            nullptr,
            [marker] {
                QFile file(marker);
                file.open(QIODevice::WriteOnly);
            },
            [] {});
    });
}

// A program that is closing starts no work: a worker would outlive what it touches (the event
// loop, the modules, the statics being torn down), and its answer has nobody to reach.
TEST(InBackground, AClosingProgramStartsNoWork)
{
    QTemporaryDir folder;
    const QString marker = folder.filePath(QStringLiteral("worked"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OA_BACKGROUND_MARKER"), marker);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=InBackgroundWhileClosing.*"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    // A second run of this sanitized binary: its start-up is part of what is waited for.
    ASSERT_TRUE(child.waitForFinished(2 * probes::kWaitCeilingMs));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    EXPECT_FALSE(QFile::exists(marker));
}

} // namespace
