/*
 * Tests loading modules by name from a list of folders. entryAs and entry look up a symbol in the
 * named module and return null with an error string on failure. SetUp routes log lines into lines;
 * TearDown clears the sink and restores the folder list to the test plugin directory for later
 * tests. The cases check that a module is loaded once, and that a missing module, a missing entry
 * or a file that is not a module gives an error instead of a crash.
 */
#include "platform/foundation/Log.h"
#include "platform/foundation/Plugin.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PluginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::log::setSink([this](const QString& line) { lines << line; });
    }
    void TearDown() override
    {
        platform::log::setSink({});
        platform::Plugin::setFolders({testsupport::besideTests(OA_PLUGIN_DIR)});
    }
    QStringList lines;
};

TEST_F(PluginTest, AModuleIsLoadedOnceAndItsEntryFound)
{
    QTemporaryDir empty;
    // The empty folder comes first, so the lookup must move on to the next folder when one lacks
    // the module.
    platform::Plugin::setFolders({empty.path(), testsupport::besideTests(OA_FIXTURE_DIR)});
    QString error;
    auto* count = platform::Plugin::entryAs<int()>(QStringLiteral("fixture"), "oaFixtureCount", &error);
    ASSERT_NE(count, nullptr) << error.toStdString();
    const int first = count();
    auto* again = platform::Plugin::entryAs<int()>(QStringLiteral("fixture"), "oaFixtureCount");
    ASSERT_EQ(again, count);
    // The same address, and a count one higher, show that the second lookup reuses the loaded
    // module and its counter state.
    EXPECT_EQ(again(), first + 1);
    EXPECT_TRUE(lines.isEmpty());
}

TEST_F(PluginTest, AMissingModuleOrEntryIsAnErrorNotACrash)
{
    QTemporaryDir empty;
    platform::Plugin::setFolders({empty.path()});
    QString error;
    EXPECT_EQ(platform::Plugin::entry(QStringLiteral("absent"), "anything", &error), nullptr);
    // The error names the file sought, formed as oa- plus the module name plus .so, and the folder
    // searched.
    EXPECT_TRUE(error.contains(QStringLiteral("oa-absent.so"))) << error.toStdString();
    EXPECT_TRUE(error.contains(empty.path()));
    // A missing module logs exactly one line.
    ASSERT_EQ(lines.size(), 1);

    platform::Plugin::setFolders({testsupport::besideTests(OA_FIXTURE_DIR)});
    error.clear();
    EXPECT_EQ(platform::Plugin::entry(QStringLiteral("fixture"), "noSuchEntry", &error), nullptr);
    EXPECT_FALSE(error.isEmpty());

    // A file that is not a module is refused with the loader's reason.
    QFile bogus(empty.filePath(QStringLiteral("oa-bogus.so")));
    ASSERT_TRUE(bogus.open(QIODevice::WriteOnly));
    bogus.write("not a module");
    bogus.close();
    platform::Plugin::setFolders({empty.path()});
    error.clear();
    EXPECT_EQ(platform::Plugin::entry(QStringLiteral("bogus"), "anything", &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
