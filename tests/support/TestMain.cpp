#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/foundation/Plugin.h"
#include "platform/foundation/SecretStore.h"
#include "support/TestPaths.h"
#include "platform/foundation/UserDefaults.h"

namespace {

// After each test the session file is the binary's own again: a test that pointed it into its
// own temporary folder has removed that folder, and a later write must not make it again.
class SessionFileReset : public ::testing::EmptyTestEventListener {
public:
    explicit SessionFileReset(QString path) : m_path(std::move(path)) {}
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        platform::UserDefaults::setStandardFilePath(m_path);
    }

private:
    QString m_path;
};

} // namespace

// One offscreen QApplication per test binary. State that would outlive a run (the defaults
// file, secrets, caches) goes to a temporary folder, never the user's.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QTemporaryDir home;
    // Qt's test mode puts the application's data under the home folder (~/.qttest): a home of
    // its own keeps each test binary's files from another's running beside it.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    // Without one, Qt makes a runtime folder in the temporary directory and leaves it there.
    const QString runtime = home.path() + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("oa-client-tests"));
    platform::UserDefaults::setStandardFilePath(home.path() + QStringLiteral("/defaults.json"));
    platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
    platform::Plugin::setFolders({testsupport::besideTests(OA_PLUGIN_DIR)});
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new SessionFileReset(home.path() + QStringLiteral("/defaults.json")));
    return RUN_ALL_TESTS();
}
