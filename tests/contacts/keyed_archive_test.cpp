// The keyed-archive codec and the frequent-list stores over it.
#include "app/contacts/ChangyongDataModel.h"
#include "app/delegation/ChangyongagentDataModel.h"
#include "platform/foundation/Documents.h"
#include "platform/foundation/KeyedArchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <csignal>
#include <cstdlib>

#include <sys/resource.h>

using app::ChangyongBook;
using app::ChangyongDataModel;
using platform::ArchiveValue;
namespace archive = platform::keyedarchive;

namespace {

class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setDocumentsDirectory(m_dir.path()); }
    void TearDown() override { platform::setDocumentsDirectory({}); }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static std::vector<ChangyongBook> loaded()
    {
        ChangyongDataModel model;
        model.load();
        return model.changyongList;
    }

    QTemporaryDir m_dir;
};

const ChangyongBook kZhang{QStringLiteral("张三"), QStringLiteral("示例公司"), QStringLiteral("E001"),
                           QStringLiteral("信息部")};
const ChangyongBook kLi{QStringLiteral("李四"), QStringLiteral("示例公司"), std::nullopt, std::nullopt};

// Builds a binary plist by hand, as the phone's archiver lays one out, from libplist nodes.
QByteArray toBinary(plist_t root)
{
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    QByteArray out(bytes, qsizetype(length));
    std::free(bytes);
    plist_free(root);
    return out;
}

plist_t classRecord(const char* name, std::initializer_list<const char*> chain)
{
    plist_t record = plist_new_dict();
    plist_t classes = plist_new_array();
    for (const char* c : chain)
        plist_array_append_item(classes, plist_new_string(c));
    plist_dict_set_item(record, "$classes", classes);
    plist_dict_set_item(record, "$classname", plist_new_string(name));
    return record;
}

// The phone's own layout: objects in the order it writes them (the array, each entry before its
// values, class records after first use, a shared text stored once, NSMutableString for one
// value, a module-qualified class name), the entry's absent department as the null reference.
QByteArray phoneFixture(const char* rootKey)
{
    plist_t objects = plist_new_array();
    plist_array_append_item(objects, plist_new_string("$null"));                 // 0
    plist_t array = plist_new_dict();                                             // 1
    plist_t items = plist_new_array();
    plist_array_append_item(items, plist_new_uid(2));
    plist_array_append_item(items, plist_new_uid(8));
    plist_dict_set_item(array, "NS.objects", items);
    plist_dict_set_item(array, "$class", plist_new_uid(13));
    plist_array_append_item(objects, array);
    plist_t first = plist_new_dict();                                             // 2
    plist_dict_set_item(first, "$class", plist_new_uid(7));
    plist_dict_set_item(first, "Name", plist_new_uid(3));
    plist_dict_set_item(first, "Company", plist_new_uid(4));
    plist_dict_set_item(first, "Number", plist_new_uid(5));
    plist_dict_set_item(first, "Dept", plist_new_uid(0));
    plist_array_append_item(objects, first);
    plist_array_append_item(objects, plist_new_string("王五"));                  // 3
    plist_array_append_item(objects, plist_new_string("示例公司"));              // 4
    plist_t mutableText = plist_new_dict();                                       // 5
    plist_dict_set_item(mutableText, "NS.string", plist_new_string("E100"));
    plist_dict_set_item(mutableText, "$class", plist_new_uid(6));
    plist_array_append_item(objects, mutableText);
    plist_array_append_item(objects, classRecord("NSMutableString", {"NSMutableString", "NSString", "NSObject"})); // 6
    plist_array_append_item(objects, classRecord("OAClient.ChangyongBook", {"OAClient.ChangyongBook", "NSObject"})); // 7
    plist_t second = plist_new_dict();                                            // 8
    plist_dict_set_item(second, "$class", plist_new_uid(7));
    plist_dict_set_item(second, "Name", plist_new_uid(9));
    plist_dict_set_item(second, "Company", plist_new_uid(4));
    plist_dict_set_item(second, "Number", plist_new_uid(0));
    plist_dict_set_item(second, "Dept", plist_new_uid(10));                       // a number: ""
    plist_array_append_item(objects, second);
    plist_array_append_item(objects, plist_new_string("赵六"));                  // 9
    plist_array_append_item(objects, plist_new_uint(7));                          // 10
    plist_array_append_item(objects, plist_new_string("unused"));                 // 11
    plist_array_append_item(objects, plist_new_string("unused"));                 // 12
    plist_array_append_item(objects, classRecord("NSMutableArray", {"NSMutableArray", "NSArray", "NSObject"})); // 13

    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "$version", plist_new_uint(100000));
    plist_dict_set_item(root, "$archiver", plist_new_string("NSKeyedArchiver"));
    plist_t top = plist_new_dict();
    plist_dict_set_item(top, rootKey, plist_new_uid(1));
    plist_dict_set_item(root, "$top", top);
    plist_dict_set_item(root, "$objects", objects);
    return toBinary(root);
}

} // namespace

TEST_F(ArchiveTest, AListSurvivesSaveAndLoadInOrderWithAbsentFieldsReadBackEmpty)
{
    ChangyongDataModel model;
    EXPECT_FALSE(QFile::exists(model.dataFilePath()));
    model.load();
    EXPECT_TRUE(model.changyongList.empty());
    EXPECT_FALSE(QFile::exists(model.dataFilePath())) << "loading creates no file";

    model.changyongList = {kZhang, kLi, kZhang};
    ASSERT_TRUE(model.save());
    const auto back = loaded();
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0], kZhang);
    EXPECT_EQ(back[2], kZhang);
    EXPECT_EQ(back[1].name, QStringLiteral("李四"));
    EXPECT_EQ(back[1].number, QStringLiteral("")) << "an absent field comes back as the empty text";
    EXPECT_EQ(back[1].dept, QStringLiteral(""));

    model.changyongList.clear();
    ASSERT_TRUE(model.save());
    EXPECT_TRUE(QFile::exists(model.dataFilePath()));
    EXPECT_TRUE(loaded().empty());
}

TEST_F(ArchiveTest, TheFileIsTheKeyedArchiveLayout)
{
    ChangyongDataModel model;
    model.changyongList = {kLi};
    ASSERT_TRUE(model.save());
    QFile file(model.dataFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("bplist00"));

    plist_t root = nullptr;
    plist_from_bin(bytes.constData(), uint32_t(bytes.size()), &root);
    ASSERT_NE(root, nullptr);
    char* archiver = nullptr;
    plist_get_string_val(plist_dict_get_item(root, "$archiver"), &archiver);
    EXPECT_STREQ(archiver, "NSKeyedArchiver");
    std::free(archiver);
    plist_t objects = plist_dict_get_item(root, "$objects");
    char* null = nullptr;
    plist_get_string_val(plist_array_get_item(objects, 0), &null);
    EXPECT_STREQ(null, "$null");
    std::free(null);
    uint64_t rootIndex = 0;
    plist_get_uid_val(plist_dict_get_item(plist_dict_get_item(root, "$top"), "changyongList"), &rootIndex);
    plist_t array = plist_array_get_item(objects, uint32_t(rootIndex));
    uint64_t entryIndex = 0;
    plist_get_uid_val(plist_array_get_item(plist_dict_get_item(array, "NS.objects"), 0), &entryIndex);
    plist_t entry = plist_array_get_item(objects, uint32_t(entryIndex));
    // The keys in the entry's own order, an absent value as the null reference.
    const char* keys[] = {"Name", "Company", "Number", "Dept", "$class"};
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(entry, &it);
    for (const char* expected : keys) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(entry, it, &key, &value);
        ASSERT_NE(key, nullptr);
        EXPECT_STREQ(key, expected);
        if (QByteArray(key) == "Number") {
            uint64_t uid = 99;
            plist_get_uid_val(value, &uid);
            EXPECT_EQ(uid, 0u);
        }
        std::free(key);
    }
    std::free(it);
    plist_free(root);
}

TEST_F(ArchiveTest, AFileLaidOutByThePhoneLoads)
{
    ChangyongDataModel model;
    write(model.dataFilePath(), phoneFixture("changyongList"));
    const auto list = loaded();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], (ChangyongBook{QStringLiteral("王五"), QStringLiteral("示例公司"), QStringLiteral("E100"), QStringLiteral("")}));
    EXPECT_EQ(list[1], (ChangyongBook{QStringLiteral("赵六"), QStringLiteral("示例公司"), QStringLiteral(""), QStringLiteral("")}));
}

TEST_F(ArchiveTest, BrokenOrForeignFilesLoadAsAnEmptyList)
{
    ChangyongDataModel model;
    const QByteArray good = archive::encode(QStringLiteral("changyongList"),
                                            ArchiveValue::array({kZhang.encode()}));
    // A reference loop: the array holds itself.
    plist_t objects = plist_new_array();
    plist_array_append_item(objects, plist_new_string("$null"));
    plist_t loop = plist_new_dict();
    plist_t items = plist_new_array();
    plist_array_append_item(items, plist_new_uid(1));
    plist_dict_set_item(loop, "NS.objects", items);
    plist_dict_set_item(loop, "$class", plist_new_uid(2));
    plist_array_append_item(objects, loop);
    plist_array_append_item(objects, classRecord("NSArray", {"NSArray", "NSObject"}));
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "$archiver", plist_new_string("NSKeyedArchiver"));
    plist_t top = plist_new_dict();
    plist_dict_set_item(top, "changyongList", plist_new_uid(1));
    plist_dict_set_item(root, "$top", top);
    plist_dict_set_item(root, "$objects", objects);
    const QByteArray cyclic = toBinary(root);

    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"another root key", phoneFixture("changyongagentList")},
        {"truncated", good.left(good.size() / 2)},
        {"not a property list", QByteArray("hello, this is not an archive")},
        {"an XML property list", QByteArray("<?xml version=\"1.0\"?><plist><dict/></plist>")},
        {"empty", QByteArray()},
        {"an entry of another class",
         archive::encode(QStringLiteral("changyongList"),
                         ArchiveValue::array({ArchiveValue::object(QStringLiteral("Other"), {})}))},
        {"a root that is not an array",
         archive::encode(QStringLiteral("changyongList"), ArchiveValue::text(QStringLiteral("x")))},
        {"a reference loop", cyclic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A list already loaded is replaced by nothing, not kept.
        model.changyongList = {kZhang};
        write(model.dataFilePath(), c.bytes);
        model.load();
        EXPECT_TRUE(model.changyongList.empty());
    }
}

TEST_F(ArchiveTest, AFailedSaveReportsItAndLeavesTheOldFileWhole)
{
    {
        // A folder where the file belongs cannot be replaced.
        app::ChangyongagentDataModel blocked;
        ASSERT_TRUE(QDir().mkpath(blocked.dataFilePath()));
        blocked.changyongList = {kZhang};
        EXPECT_FALSE(blocked.save());
    }
    ChangyongDataModel model;
    model.changyongList = {kZhang};
    ASSERT_TRUE(model.save());
    // The disk fills up halfway through the new file: files may not grow past 4 KiB for a
    // moment (which binds every user alike), and the new list is larger than that.
    model.changyongList.assign(2000, kLi);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = model.save();
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_FALSE(saved);
    EXPECT_EQ(loaded(), std::vector<ChangyongBook>{kZhang});
}

TEST_F(ArchiveTest, TheTwoListsKeepTheirOwnFilesAndRootKeys)
{
    app::ChangyongagentDataModel agents;
    agents.changyongList = {kLi};
    ASSERT_TRUE(agents.save());
    EXPECT_TRUE(agents.dataFilePath().endsWith(QStringLiteral("/changyongagentList.plist")));
    EXPECT_TRUE(loaded().empty()) << "the reviewer file is untouched";
    QFile::copy(agents.dataFilePath(), ChangyongDataModel().dataFilePath());
    EXPECT_TRUE(loaded().empty()) << "an agent archive has another root key";
    app::ChangyongagentDataModel again;
    again.load();
    EXPECT_EQ(again.changyongList.size(), 1u);
}
