/*
 * Tests the standard user defaults store pointed at a temporary file. setStandardFilePath reopens
 * the store at a path, and values set through it must read back after a reopen. SetUp saves the
 * current path and switches to the temporary one; TearDown restores that path and clears the log
 * sink. The cases check that strings and integers stay distinct types, that the file ends up
 * owner-only, and that removing a key or storing null deletes it. Damaged files must read as empty
 * with one log line and be replaced by the next write.
 */
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

#include <sys/stat.h>

using platform::UserDefaults;

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_original = UserDefaults::standard().filePath();
        UserDefaults::setStandardFilePath(path);
    }
    void TearDown() override
    {
        platform::log::setSink({});
        UserDefaults::setStandardFilePath(m_original);
    }
    void writeFile(const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Reopening rereads the file, so later reads show only what reached the disk.
    static void reopen(const QString& at) { UserDefaults::setStandardFilePath(at); }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("sub/defaults.json"));

private:
    QString m_original;
};

TEST_F(UserDefaultsTest, keepsStringsAndIntegersApartAcrossReopen)
{
    auto& defaults = UserDefaults::standard();
    defaults.setString("islogin", "1");
    defaults.setInteger("level", 1);
    defaults.setObject("ratio", 1.5);
    defaults.setObject("flag", true);
    defaults.setInteger("big", std::numeric_limits<qint64>::max());

    reopen(path); // everything was written at once: a fresh read sees it all

    auto& reread = UserDefaults::standard();
    EXPECT_EQ(reread.string("islogin"), QString("1"));
    // The string "1" does not read as an integer, and an integer does not read as a string.
    EXPECT_EQ(reread.integer("islogin"), std::nullopt);
    EXPECT_EQ(reread.integer("level"), 1);
    EXPECT_EQ(reread.string("level"), std::nullopt);
    // Neither a double nor a boolean reads as an integer, while the largest qint64 round-trips
    // exactly.
    EXPECT_EQ(reread.integer("ratio"), std::nullopt);
    EXPECT_EQ(reread.integer("flag"), std::nullopt);
    EXPECT_EQ(reread.integer("big"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(reread.object("ratio"), nlohmann::json(1.5));
    EXPECT_TRUE(reread.object("absent").is_null());
    EXPECT_FALSE(reread.contains("absent"));
}

TEST_F(UserDefaultsTest, theFileIsOwnerOnlyEvenWhenItWasReadable)
{
    writeFile("{}");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    reopen(path);
    UserDefaults::standard().setString("mobile", "13800000000");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The group- and other-readable file must be narrowed to 0600 by the write.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(UserDefaultsTest, removalAndStoringNothingDeleteTheKeyOnDisk)
{
    auto& defaults = UserDefaults::standard();
    defaults.setString("token", "x");
    defaults.setString("mobile", "138");
    defaults.remove("token");
    // Storing null through setObject deletes the key, just as remove does.
    defaults.setObject("mobile", nullptr);
    defaults.remove("never-there"); // no error

    reopen(path);
    // After the reopen nothing is left, so both deletions reached the file.
    EXPECT_EQ(UserDefaults::standard().snapshot(), nlohmann::json::object());
}

TEST_F(UserDefaultsTest, damagedFileReadsAsEmptyAndIsReplacedByTheNextWrite)
{
    // Three kinds of damage: truncated JSON, valid JSON that is an array instead of an object, and
    // bytes that are not valid text.
    for (const QByteArray& damaged : {QByteArray("{\"islogin\": \"tr"), QByteArray("[1, 2]"),
                                      QByteArray("\xff\xfe garbage")}) {
        SCOPED_TRACE(damaged.toStdString());
        writeFile(damaged);
        QStringList lines;
        platform::log::setSink([&lines](const QString& line) { lines << line; });
        reopen(path);
        auto& defaults = UserDefaults::standard();
        EXPECT_EQ(defaults.snapshot(), nlohmann::json::object());
        // Each damaged file logs exactly one line.
        EXPECT_EQ(lines.size(), 1);

        defaults.setString("verson", "1.0.0");
        reopen(path);
        EXPECT_EQ(UserDefaults::standard().string("verson"), QString("1.0.0"));
    }
}

} // namespace
