/*
 * Tests layered settings: shipped defaults from a Qt resource, then a user file at
 * Settings::userFilePath(), then --set arguments, each later layer overriding the earlier. SetUp
 * creates the user file's folder and captures log lines as warnings; TearDown deletes the user
 * file and clears the sink. The cases check which keys ship empty, how the layers override, which
 * entries are skipped with a warning, and that a reload discards values set before it.
 */
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using platform::Settings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test main points XDG_CONFIG_HOME at a temporary folder.
        QDir().mkpath(QFileInfo(Settings::userFilePath()).absolutePath());
        platform::log::setSink([this](const QString& line) { warnings << line; });
    }
    void TearDown() override
    {
        QFile::remove(Settings::userFilePath());
        platform::log::setSink({});
    }
    // An ASSERT inside this void helper returns only from the helper, not from the calling test.
    static void writeUserFile(const QByteArray& bytes)
    {
        QFile file(Settings::userFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    Settings settings;
    QStringList warnings;
};

TEST_F(SettingsTest, shipsTheDeploymentKeysWithoutValues)
{
    Settings::shared(); // links and registers the resource
    QFile file(QStringLiteral(":/settings/defaults.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto defaults = nlohmann::json::parse(file.readAll().toStdString());
    for (const char* key : {"server.production.host", "server.test.host", "lock.commandCode",
                            "lock.associatedData", "lock.nonceSelection"}) {
        ASSERT_TRUE(defaults.contains(key)) << key;
        // Each deployment key ships as an empty string, which the next test shows counts as not
        // configured.
        EXPECT_EQ(defaults[key], "") << key;
    }
}

TEST_F(SettingsTest, laterLayersWinAndEmptyMeansNotConfigured)
{
    writeUserFile(R"({"server.production.host": "oa.example.org", "server.test.host": "user-test",
                      "lock.timeout": 15})");
    // In order: the program name, a split --set pair, an inline --set= whose value holds its own
    // =, a link that is not an option and draws no warning, a pair with no =, a pair with an empty
    // key, and a trailing --set with no value.
    settings.loadStandardLayers({"oa-client", "--set", "server.test.host=cli-test",
                                 "--set=lock.uuid=ab=cd", "scheme://login?x=1", "--set", "noequals",
                                 "--set", "=empty-key", "--set"});

    EXPECT_EQ(settings.value("server.production.host"), "oa.example.org"); // user over defaults
    EXPECT_EQ(settings.value("server.test.host"), "cli-test");             // command line over user
    EXPECT_EQ(settings.value("lock.uuid"), "ab=cd");                       // value keeps its "="
    EXPECT_FALSE(settings.contains("lock.timeout"));                       // not a string: skipped
    EXPECT_FALSE(settings.contains("noequals"));
    EXPECT_FALSE(settings.contains(""));
    EXPECT_FALSE(settings.contains("lock.commandCode"));                   // shipped empty
    EXPECT_EQ(settings.value("lock.commandCode", "fallback"), "fallback");
    EXPECT_EQ(warnings.size(), 4); // the number, "noequals", "=empty-key", the lone "--set"
}

TEST_F(SettingsTest, malformedUserFileIsIgnoredButTheOtherLayersApply)
{
    writeUserFile("{\"server.test.host\": ");
    settings.set("stale", "x");
    settings.loadStandardLayers({"oa-client", "--set=server.production.host=cli-host"});

    EXPECT_FALSE(settings.contains("stale")); // reloading starts afresh
    EXPECT_FALSE(settings.contains("server.test.host"));
    EXPECT_EQ(settings.value("server.production.host"), "cli-host");
    // The single warning is for the malformed user file; the command-line entry is valid.
    EXPECT_EQ(warnings.size(), 1);
}

} // namespace
