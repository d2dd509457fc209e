// The object cache: entries kept across runs, corrupt entries missing, owner-only files.
#include "platform/foundation/ObjectCache.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::ObjectCache;

// Each test gets a cache root under its own temporary folder and an empty memory cache; TearDown
// clears both so that no root or entries carry over to other tests.
class ObjectCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ObjectCache::setRootDirectory(dir.path() + QStringLiteral("/caches"));
        ObjectCache::clearMemory();
    }
    void TearDown() override
    {
        ObjectCache::setRootDirectory({});
        ObjectCache::clearMemory();
    }
    QTemporaryDir dir;
};

TEST_F(ObjectCacheTest, AnEntrySurvivesANewRunInAnOwnerOnlyFile)
{
    const nlohmann::json list = {{{"username", "长江"}, {"jobnumber", "E1"}}};
    {
        auto cache = ObjectCache::open(QStringLiteral("AgentACMCache"));
        ASSERT_TRUE(cache);
        EXPECT_TRUE(cache->setObject(list, QStringLiteral("addressBook")));
    }
    // Dropping the in-memory copies makes the next open and read come from the file.
    ObjectCache::clearMemory();
    auto cache = ObjectCache::open(QStringLiteral("AgentACMCache"));
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->object(QStringLiteral("addressBook")), list);
    // A key never stored reads as empty.
    EXPECT_FALSE(cache->object(QStringLiteral("other")));
    const QStringList files = QDir(cache->directory()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    // Masking with 0x0077 keeps the group and other bits of Qt's permission flags, and none may be
    // set on the file or its folder.
    EXPECT_EQ(QFile::permissions(cache->directory() + u'/' + files.front()) & 0x0077, QFile::Permissions());
    EXPECT_EQ(QFile::permissions(cache->directory()) & 0x0077, QFile::Permissions());
}

TEST_F(ObjectCacheTest, ACorruptEntryCountsAsMissing)
{
    auto cache = ObjectCache::open(QStringLiteral("C"));
    ASSERT_TRUE(cache);
    cache->setObject(nlohmann::json::array({1}), QStringLiteral("k"));
    const QStringList files = QDir(cache->directory()).entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    const QString file = cache->directory() + u'/' + files.front();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Overwrites the stored entry with truncated JSON.
    f.write("[1, {");
    f.close();
    ObjectCache::clearMemory();
    // With memory cleared the corrupt file is read, and the key is treated as absent.
    EXPECT_FALSE(cache->object(QStringLiteral("k")));
}

TEST_F(ObjectCacheTest, OpeningFailsWhereNoFolderCanBeMade)
{
    QFile blocker(dir.path() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The root is a plain file, so no cache folder can be made under it.
    ObjectCache::setRootDirectory(blocker.fileName());
    EXPECT_FALSE(ObjectCache::open(QStringLiteral("AgentACMCache")));
    ObjectCache::setRootDirectory(dir.path());
    // A name that would lead out of the root is refused.
    EXPECT_FALSE(ObjectCache::open(QStringLiteral("../escape")));
}
