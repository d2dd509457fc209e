#include "support/ScreenProbes.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

// A session left signed out, as the program writes it (keys in order, no blanks): its first
// rewrite at start-up is these same bytes, which the limit below does not let through.
const QByteArray kSession =
    R"({"islogin":"false","jobnumber":"A-1024","mobile":"13800000000","username":"张三","verson":"1.0.0"})";
constexpr rlim_t kFileSizeLimit = 40;

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// The program as a person starts it, held to a file size smaller than its session file (a limit
// set in the shell, a quota): the rewrite of the session at start-up fails as on a full disk. The
// program says so and runs on, instead of being ended by the system at that write, and the
// session file is as it was, with nothing left beside it.
TEST(FileSizeLimit, ARefusedRewriteOfTheSessionLeavesItAndTheProgramRunsOn)
{
    ASSERT_LT(kFileSizeLimit, rlim_t(kSession.size()));
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString data = home.filePath(QStringLiteral("data/oa-client"));
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString session = data + QStringLiteral("/session.json");
    {
        QFile file(session);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(kSession), kSession.size());
    }

    // Folders of its own, no keychain to reach and no screen: the secrets would go to a file
    // in the data folder, and nothing here asks to store one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    QProcess client;
    client.setProcessEnvironment(environment);
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.setChildProcessModifier([] {
        const rlimit limit{kFileSizeLimit, kFileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    client.start(testsupport::besideTests(OA_CLIENT));
    ASSERT_TRUE(client.waitForStarted(probes::kWaitCeilingMs)) << client.errorString().toStdString();

    QString output;
    const auto refused = [&] {
        output += QString::fromLocal8Bit(client.readAll());
        return output.contains(QStringLiteral("writing failed")) && output.contains(session);
    };
    const bool told = probes::waitUntil([&] { return refused() || client.state() == QProcess::NotRunning; });
    refused();
    const auto ended = [&] {
        return QStringLiteral("ended with %1 %2; it said:\n%3")
            .arg(client.exitStatus() == QProcess::CrashExit ? QStringLiteral("signal") : QStringLiteral("status"))
            .arg(client.exitCode())
            .arg(output)
            .toStdString();
    };
    EXPECT_TRUE(told) << "the program neither told of the refused write nor ended";
    ASSERT_EQ(client.state(), QProcess::Running) << ended();

    // It goes on writing the session (each field it reads back is written again), each write
    // refused: once none is under way, nothing of them is left.
    QStringList beside;
    const bool cleared = probes::waitUntil([&] {
        beside = QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        return beside == QStringList{QStringLiteral("session.json")};
    });
    EXPECT_TRUE(cleared) << beside.join(u' ').toStdString();
    EXPECT_EQ(bytesOf(session), kSession);
    EXPECT_EQ(client.state(), QProcess::Running) << ended();

    client.kill();
    client.waitForFinished(probes::kWaitCeilingMs);
}

} // namespace
