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
#include <functional>

#include <sys/resource.h>

using app::ChangyongBook;
using app::ChangyongDataModel;
using platform::ArchiveValue;
namespace archive = platform::keyedarchive;

namespace {

// Each test gets its own temporary documents folder, so the stores' files start absent. TearDown
// clears the folder setting again.
class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setDocumentsDirectory(m_dir.path()); }
    void TearDown() override { platform::setDocumentsDirectory({}); }

    // Replaces whatever is at the store's path with raw bytes. A failed open ends only this
    // helper, not the test.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A fresh model reading the reviewer file, so the result reflects the disk alone.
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
// Number and department are absent, which tests how absent fields are saved and read back.
const ChangyongBook kLi{QStringLiteral("李四"), QStringLiteral("示例公司"), std::nullopt, std::nullopt};

// Builds a binary plist by hand, as the phone's archiver lays one out, from libplist nodes.
QByteArray toBinary(plist_t root)
{
    // plist_to_bin allocates the buffer with malloc, so it is released with std::free after the
    // copy into the QByteArray.
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    QByteArray out(bytes, qsizetype(length));
    std::free(bytes);
    // Frees the whole tree, so the caller must not use root after this call.
    plist_free(root);
    return out;
}

// A class record lists the class followed by its superclasses under "$classes", and its name under
// "$classname".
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
    // The array's members are UIDs pointing at objects 2 and 8; each entry precedes its values.
    plist_array_append_item(items, plist_new_uid(2));
    plist_array_append_item(items, plist_new_uid(8));
    plist_dict_set_item(array, "NS.objects", items);
    // The array's class record is object 13, written after everything it contains.
    plist_dict_set_item(array, "$class", plist_new_uid(13));
    plist_array_append_item(objects, array);
    plist_t first = plist_new_dict();                                             // 2
    plist_dict_set_item(first, "$class", plist_new_uid(7));
    plist_dict_set_item(first, "Name", plist_new_uid(3));
    plist_dict_set_item(first, "Company", plist_new_uid(4));
    plist_dict_set_item(first, "Number", plist_new_uid(5));
    // UID 0 refers to "$null", the archive's way of marking an absent value.
    plist_dict_set_item(first, "Dept", plist_new_uid(0));
    plist_array_append_item(objects, first);
    plist_array_append_item(objects, plist_new_string("王五"));                  // 3
    plist_array_append_item(objects, plist_new_string("示例公司"));              // 4
    // The number is wrapped as an NSMutableString, with its characters under "NS.string" rather
    // than as a plain string object.
    plist_t mutableText = plist_new_dict();                                       // 5
    plist_dict_set_item(mutableText, "NS.string", plist_new_string("E100"));
    plist_dict_set_item(mutableText, "$class", plist_new_uid(6));
    plist_array_append_item(objects, mutableText);
    plist_array_append_item(objects, classRecord("NSMutableString", {"NSMutableString", "NSString", "NSObject"})); // 6
    plist_array_append_item(objects, classRecord("OAClient.ChangyongBook", {"OAClient.ChangyongBook", "NSObject"})); // 7
    plist_t second = plist_new_dict();                                            // 8
    plist_dict_set_item(second, "$class", plist_new_uid(7));
    plist_dict_set_item(second, "Name", plist_new_uid(9));
    // The company reuses object 4 instead of a second copy, so shared texts must resolve from one
    // object.
    plist_dict_set_item(second, "Company", plist_new_uid(4));
    plist_dict_set_item(second, "Number", plist_new_uid(0));
    plist_dict_set_item(second, "Dept", plist_new_uid(10));                       // a number: ""
    plist_array_append_item(objects, second);
    plist_array_append_item(objects, plist_new_string("赵六"));                  // 9
    // Object 10 is an integer, not a text; the second entry's Dept points at it.
    plist_array_append_item(objects, plist_new_uint(7));                          // 10
    // Objects 11 and 12 are never referenced; a loader has to tolerate such objects.
    plist_array_append_item(objects, plist_new_string("unused"));                 // 11
    plist_array_append_item(objects, plist_new_string("unused"));                 // 12
    plist_array_append_item(objects, classRecord("NSMutableArray", {"NSMutableArray", "NSArray", "NSObject"})); // 13

    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "$version", plist_new_uint(100000));
    plist_dict_set_item(root, "$archiver", plist_new_string("NSKeyedArchiver"));
    plist_t top = plist_new_dict();
    // The root key is a parameter so a test can produce the same file under a key the store does
    // not read.
    plist_dict_set_item(top, rootKey, plist_new_uid(1));
    plist_dict_set_item(root, "$top", top);
    plist_dict_set_item(root, "$objects", objects);
    return toBinary(root);
}


// A binary property list laid out byte by byte, for files no archiver would write: references
// and offsets are four bytes wide, and the trailer names the top object given to build().
struct RawPlist {
    // A node is either a finished leaf, with its marker byte already in leaf, or a container
    // (marker non-zero) whose refs are indices into nodes.
    struct Node {
        QByteArray leaf;
        uint8_t marker = 0;
        std::vector<uint32_t> refs;
    };
    // A node's index here is its object number in the written file.
    std::vector<Node> nodes;

    // Counts below 15 fit in the marker's low nibble. Larger ones set the nibble to 0x0F and
    // follow with 0x12, a 4-byte integer marker, and the count big-endian. For example, 990
    // becomes 0xAF 0x12 0x00 0x00 0x03 0xDE for an array.
    static void count(QByteArray& out, uint8_t marker, std::size_t n)
    {
        if (n < 15) {
            out.append(char(marker | n));
            return;
        }
        out.append(char(marker | 0x0F));
        out.append(char(0x12));
        for (int shift = 24; shift >= 0; shift -= 8)
            out.append(char((n >> shift) & 0xFF));
    }
    uint32_t add(Node node)
    {
        nodes.push_back(std::move(node));
        return uint32_t(nodes.size() - 1);
    }
    uint32_t ascii(const QByteArray& text)
    {
        Node node;
        // 0x50 marks an ASCII string whose count is in bytes.
        count(node.leaf, 0x50, std::size_t(text.size()));
        node.leaf.append(text);
        return add(std::move(node));
    }
    uint32_t utf16(const QString& text)
    {
        Node node;
        // 0x60 marks a UTF-16 string whose count is in code units; each unit is written high byte
        // first.
        count(node.leaf, 0x60, std::size_t(text.size()));
        for (QChar c : text) {
            node.leaf.append(char(c.unicode() >> 8));
            node.leaf.append(char(c.unicode() & 0xFF));
        }
        return add(std::move(node));
    }
    uint32_t uid(uint32_t value)
    {
        Node node;
        // 0x83 marks a UID stored in four bytes, followed by the value big-endian.
        node.leaf.append(char(0x83));
        for (int shift = 24; shift >= 0; shift -= 8)
            node.leaf.append(char((value >> shift) & 0xFF));
        return add(std::move(node));
    }
    uint32_t array(std::vector<uint32_t> refs)
    {
        return add({{}, 0xA0, std::move(refs)});
    }
    // Binary plist dictionaries store all key references, then all value references, in matching
    // order.
    uint32_t dict(const std::vector<std::pair<uint32_t, uint32_t>>& entries)
    {
        Node node{{}, 0xD0, {}};
        for (const auto& e : entries)
            node.refs.push_back(e.first);
        for (const auto& e : entries)
            node.refs.push_back(e.second);
        return add(std::move(node));
    }
    // Writes the low `bytes` bytes of value, most significant first. It is used here with widths 4
    // and 8.
    static void be32(QByteArray& out, uint64_t value, int bytes)
    {
        for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
            out.append(char((value >> shift) & 0xFF));
    }
    QByteArray build(uint32_t top) const
    {
        QByteArray out("bplist00");
        std::vector<uint32_t> offsets;
        for (const Node& node : nodes) {
            // The offset is recorded before writing, so the offset table points at each object's
            // first byte.
            offsets.push_back(uint32_t(out.size()));
            if (!node.marker) {
                out.append(node.leaf);
                continue;
            }
            // A dictionary's count is its number of pairs, which is half its references.
            count(out, node.marker, node.marker == 0xD0 ? node.refs.size() / 2 : node.refs.size());
            for (uint32_t ref : node.refs)
                be32(out, ref, 4);
        }
        const uint32_t table = uint32_t(out.size());
        for (uint32_t offset : offsets)
            be32(out, offset, 4);
        // Trailer: six unused bytes, offset width 4, reference width 4, then object count, top
        // object index and offset table position, each as 8 bytes.
        out.append(QByteArray(6, '\0'));
        out.append(char(4));
        out.append(char(4));
        be32(out, nodes.size(), 8);
        be32(out, top, 8);
        be32(out, table, 8);
        return out;
    }
};

// A keyed archive over RawPlist: objects are added in "$objects" order (object 0 is "$null"),
// and finish() wraps them under the root key "changyongList".
struct RawArchive {
    RawPlist plist;
    // Maps an archive object number, the value a UID carries, to its node index in plist.
    std::vector<uint32_t> objects;

    // Object 0 is always "$null", so UID 0 is the null reference.
    RawArchive() { object(plist.ascii("$null")); }
    uint32_t object(uint32_t node)
    {
        objects.push_back(node);
        return uint32_t(objects.size() - 1);
    }
    // Unlike the phone's records, this one lists only the class itself under "$classes", with no
    // superclasses.
    uint32_t classRecord(const QByteArray& name)
    {
        const uint32_t nameNode = plist.ascii(name);
        return object(plist.dict({{plist.ascii("$classes"), plist.array({nameNode})},
                                  {plist.ascii("$classname"), nameNode}}));
    }
    // An NSArray over the property-list nodes `items` (normally UIDs).
    uint32_t arrayOf(std::vector<uint32_t> items)
    {
        // 0 can mean "not created yet" because object 0 is always "$null" and never a class
        // record.
        if (!m_arrayClass)
            m_arrayClass = classRecord("NSArray");
        return object(plist.dict({{plist.ascii("NS.objects"), plist.array(std::move(items))},
                                  {plist.ascii("$class"), plist.uid(m_arrayClass)}}));
    }
    // Each field becomes a UID reference to an archive object, and "$class" is appended last.
    uint32_t entry(const std::vector<std::pair<QByteArray, uint32_t>>& fields)
    {
        if (!m_entryClass)
            m_entryClass = classRecord("ChangyongBook");
        std::vector<std::pair<uint32_t, uint32_t>> entries;
        for (const auto& [key, value] : fields)
            entries.emplace_back(plist.ascii(key), plist.uid(value));
        entries.emplace_back(plist.ascii("$class"), plist.uid(m_entryClass));
        return object(plist.dict(entries));
    }
    QByteArray finish(uint32_t root)
    {
        const uint32_t top = plist.dict({{plist.ascii("changyongList"), plist.uid(root)}});
        // "$objects" lists the node of every archive object, in the order object() received them.
        const uint32_t all = plist.array(objects);
        // The top node is this root dictionary. It has no "$version" key, unlike phoneFixture.
        return plist.build(plist.dict({{plist.ascii("$archiver"), plist.ascii("NSKeyedArchiver")},
                                       {plist.ascii("$top"), top},
                                       {plist.ascii("$objects"), all}}));
    }

private:
    uint32_t m_arrayClass = 0;
    uint32_t m_entryClass = 0;
};

} // namespace

TEST_F(ArchiveTest, AListSurvivesSaveAndLoadInOrderWithAbsentFieldsReadBackEmpty)
{
    ChangyongDataModel model;
    // The fresh temporary folder holds no file yet.
    EXPECT_FALSE(QFile::exists(model.dataFilePath()));
    model.load();
    EXPECT_TRUE(model.changyongList.empty());
    EXPECT_FALSE(QFile::exists(model.dataFilePath())) << "loading creates no file";

    // A duplicate and its position must survive, since the list is kept as stored, not as a set.
    model.changyongList = {kZhang, kLi, kZhang};
    ASSERT_TRUE(model.save());
    const auto back = loaded();
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0], kZhang);
    EXPECT_EQ(back[2], kZhang);
    EXPECT_EQ(back[1].name, QStringLiteral("李四"));
    EXPECT_EQ(back[1].number, QStringLiteral("")) << "an absent field comes back as the empty text";
    EXPECT_EQ(back[1].dept, QStringLiteral(""));

    // Saving an empty list still writes a file; it does not delete it.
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
    // Parsed with libplist, independent of the codec under test.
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
    // Follows the "changyongList" key under "$top" to the root array's object number.
    plist_get_uid_val(plist_dict_get_item(plist_dict_get_item(root, "$top"), "changyongList"), &rootIndex);
    plist_t array = plist_array_get_item(objects, uint32_t(rootIndex));
    uint64_t entryIndex = 0;
    // The first member of "NS.objects" gives the first entry's object number.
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
            // 99 is a sentinel distinct from the expected 0, so the check fails unless a UID of 0
            // was read.
            uint64_t uid = 99;
            plist_get_uid_val(value, &uid);
            EXPECT_EQ(uid, 0u);
        }
        std::free(key);
    }
    // The iterator was allocated by plist_dict_new_iter and is freed separately from the tree.
    std::free(it);
    plist_free(root);
}

TEST_F(ArchiveTest, AFileLaidOutByThePhoneLoads)
{
    ChangyongDataModel model;
    write(model.dataFilePath(), phoneFixture("changyongList"));
    const auto list = loaded();
    ASSERT_EQ(list.size(), 2u);
    // The NSMutableString wrapper is read as the text "E100", and the null Dept as the empty text.
    EXPECT_EQ(list[0], (ChangyongBook{QStringLiteral("王五"), QStringLiteral("示例公司"), QStringLiteral("E100"), QStringLiteral("")}));
    // A null Number and a Dept pointing at an integer both come back as the empty text.
    EXPECT_EQ(list[1], (ChangyongBook{QStringLiteral("赵六"), QStringLiteral("示例公司"), QStringLiteral(""), QStringLiteral("")}));
}

TEST_F(ArchiveTest, BrokenOrForeignFilesLoadAsAnEmptyList)
{
    ChangyongDataModel model;
    // A well-formed archive whose first half serves as the truncated case.
    const QByteArray good = archive::encode(QStringLiteral("changyongList"),
                                            ArchiveValue::array({kZhang.encode()}));
    // A reference loop: the array holds itself.
    plist_t objects = plist_new_array();
    plist_array_append_item(objects, plist_new_string("$null"));
    plist_t loop = plist_new_dict();
    plist_t items = plist_new_array();
    // The array at object 1 lists UID 1, itself, as its only member.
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
        // Each case overwrites the file left by the one before.
        write(model.dataFilePath(), c.bytes);
        model.load();
        EXPECT_TRUE(model.changyongList.empty());
    }
}

TEST_F(ArchiveTest, TextsHoldingNulAreReadAndWrittenWhole)
{
    // Another archiver's file: a UTF-16 name and an ASCII number, each with a NUL inside.
    RawArchive raw;
    // A UTF-16 text with a NUL between two characters.
    const uint32_t name = raw.object(raw.plist.utf16(QStringLiteral("王") + QChar(0) + QStringLiteral("五")));
    // The literal is split so that \0 and the following "00" do not merge into one octal escape;
    // the explicit length 5 keeps the NUL and the last two bytes.
    const uint32_t number = raw.object(raw.plist.ascii(QByteArray("E1\0" "00", 5)));
    const uint32_t entry = raw.entry({{"Name", name}, {"Number", number}});
    ChangyongDataModel model;
    write(model.dataFilePath(), raw.finish(raw.arrayOf({raw.plist.uid(entry)})));
    const auto list = loaded();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, QStringLiteral("王") + QChar(0) + QStringLiteral("五"));
    // The ASCII bytes are read as Latin-1, NUL included.
    EXPECT_EQ(list[0].number, QString::fromLatin1(QByteArray("E1\0" "00", 5)));

    // Our own file keeps them whole too, in both kinds of text.
    const ChangyongBook withNul{QStringLiteral("李") + QChar(0) + QStringLiteral("四"), QStringLiteral("示例公司"),
                                QString::fromLatin1(QByteArray("E2\0" "1", 4)), QString(QChar(0))};
    model.changyongList = {withNul, kZhang};
    ASSERT_TRUE(model.save());
    EXPECT_EQ(loaded(), (std::vector<ChangyongBook>{withNul, kZhang}));
}

TEST_F(ArchiveTest, CraftedFilesEndAsAnEmptyListWithoutExpandingThem)
{
    // Each file is small; followed reference by reference it would be a million values, a
    // hundred million, or gigabytes of text.
    const auto fanOut = [] {
        // 990 entries that are one entry, each carrying an array of the same 990 texts.
        RawArchive raw;
        const uint32_t text = raw.object(raw.plist.ascii("x"));
        const uint32_t textUid = raw.plist.uid(text);
        const uint32_t many = raw.arrayOf(std::vector<uint32_t>(990, textUid));
        // "Extra" is not one of the four fields, so only the expansion it would cause matters.
        const uint32_t entry = raw.entry({{"Name", text}, {"Company", text}, {"Number", text}, {"Dept", text},
                                          {"Extra", many}});
        return raw.finish(raw.arrayOf(std::vector<uint32_t>(990, raw.plist.uid(entry))));
    };
    const auto sharedContainers = [] {
        // Arrays inside the property list, each naming the next a hundred times.
        RawArchive raw;
        // The bottom of the nesting is the null reference, UID 0.
        uint32_t level = raw.plist.uid(0);
        for (int i = 0; i < 4; ++i)
            level = raw.plist.array(std::vector<uint32_t>(100, level));
        return raw.finish(raw.arrayOf(std::vector<uint32_t>(100, level)));
    };
    const auto nestedInThePlist = [] {
        // 100,000 arrays inside one another.
        RawArchive raw;
        uint32_t level = raw.plist.uid(0);
        for (int i = 0; i < 100000; ++i)
            level = raw.plist.array({level});
        return raw.finish(raw.arrayOf({level}));
    };
    const auto nestedInTheArchive = [] {
        RawArchive raw;
        // Starts at 0, the null reference; each new archive array holds a UID to the previous one,
        // 1,000 deep.
        uint32_t inner = 0;
        for (int i = 0; i < 1000; ++i)
            inner = raw.arrayOf({raw.plist.uid(inner)});
        return raw.finish(inner);
    };
    const auto bigTextNamedOften = [] {
        // One text of 900 KB, named by 5,000 entries.
        RawArchive raw;
        // 900 × 1024 × 5000 is about 4.6 billion characters if every entry received its own copy.
        const uint32_t text = raw.object(raw.plist.ascii(QByteArray(900 * 1024, 'a')));
        const uint32_t entry = raw.entry({{"Name", text}});
        return raw.finish(raw.arrayOf(std::vector<uint32_t>(5000, raw.plist.uid(entry))));
    };
    const auto countPastTheEnd = [&] {
        QByteArray bytes = fanOut();
        // The root array's member count, made 2^31.
        const int at = bytes.indexOf(QByteArray("\xAF\x12\x00\x00\x03\xDE", 6));
        // Skips the marker and the 0x12 byte and overwrites the four count bytes with 0x80000000,
        // far more members than the file holds.
        bytes.replace(at + 2, 4, QByteArray("\x80\x00\x00\x00", 4));
        return bytes;
    };
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"references that fan out", fanOut()},
        {"containers shared inside the property list", sharedContainers()},
        {"arrays nested in the property list", nestedInThePlist()},
        {"arrays nested in the archive", nestedInTheArchive()},
        {"a large text named by many entries", bigTextNamedOften()},
        {"a count past the end of the file", countPastTheEnd()},
        {"larger than any list", QByteArray("bplist00") + QByteArray(archive::kMaxFileBytes, '\0')},
    };
    ChangyongDataModel model;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model.changyongList = {kZhang};
        write(model.dataFilePath(), c.bytes);
        model.load();
        EXPECT_TRUE(model.changyongList.empty());
    }
}

TEST_F(ArchiveTest, TheLargestListThatSavesAlsoLoads)
{
    // Lists grow until a save is refused: the largest list that saved loads back as it was,
    // and the refused save leaves it in the file.
    const QString longText(500, QChar(u'长'));
    const struct {
        const char* what;
        int step;
        std::function<ChangyongBook(int)> entry;
    } shapes[] = {
        {"distinct people with long names", 1000,
         [](int i) {
             return ChangyongBook(QString(120, QChar(u'员')) + QString::number(i), QStringLiteral("示例公司"),
                                  QStringLiteral("E%1").arg(i, 6, 10, QChar(u'0')), QStringLiteral("信息部"));
         }},
        {"one person with long texts, many times", 10,
         [&](int) { return ChangyongBook(longText, longText, longText, longText); }},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.what);
        ChangyongDataModel model;
        // Both shapes share this test's folder, so the first shape's file is removed before the
        // second starts.
        QFile::remove(model.dataFilePath());
        std::vector<ChangyongBook> saved;
        // The list grows by one step per round until a save returns false or the count reaches a
        // million.
        for (int n = shape.step; n < 1'000'000; n += shape.step) {
            while (int(model.changyongList.size()) < n)
                model.changyongList.push_back(shape.entry(int(model.changyongList.size())));
            // Breaking here leaves saved at the last list that saved, while the model holds the
            // refused, larger one.
            if (!model.save())
                break;
            saved = model.changyongList;
        }
        // More than one step's worth must have saved, so the limit is not trivially small.
        EXPECT_GT(saved.size(), std::size_t(shape.step)) << "a list of some size saves";
        // The file still holds the last saved list, so the refused save did not touch it.
        EXPECT_EQ(loaded(), saved);
    }
}

TEST_F(ArchiveTest, AFailedSaveReportsItAndLeavesTheOldFileWhole)
{
    {
        // A folder where the file belongs cannot be replaced.
        app::ChangyongagentDataModel blocked;
        // Creating a folder at the file's path makes the save fail.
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
    // With SIGXFSZ ignored, a write past the file-size limit fails with an error instead of ending
    // the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    // Only the soft limit is lowered; the hard limit stays, so the old value can be restored.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = model.save();
    // Restored before any EXPECT, so the limit never outlives the save.
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_FALSE(saved);
    // The old one-entry file is still whole, so a failed save did not truncate it in place.
    EXPECT_EQ(loaded(), std::vector<ChangyongBook>{kZhang});
}

TEST_F(ArchiveTest, TheTwoListsKeepTheirOwnFilesAndRootKeys)
{
    app::ChangyongagentDataModel agents;
    agents.changyongList = {kLi};
    ASSERT_TRUE(agents.save());
    // The agent store uses its own file name, "changyongagentList.plist".
    EXPECT_TRUE(agents.dataFilePath().endsWith(QStringLiteral("/changyongagentList.plist")));
    // The reviewer file does not exist yet, so it loads empty.
    EXPECT_TRUE(loaded().empty()) << "the reviewer file is untouched";
    // QFile::copy does not overwrite an existing file, which is why this copy works only while the
    // reviewer file is still absent.
    QFile::copy(agents.dataFilePath(), ChangyongDataModel().dataFilePath());
    // Same bytes, but the reviewer store looks for "changyongList" under "$top" and finds nothing.
    EXPECT_TRUE(loaded().empty()) << "an agent archive has another root key";
    // A fresh agent store still reads its own file with its own root key.
    app::ChangyongagentDataModel again;
    again.load();
    EXPECT_EQ(again.changyongList.size(), 1u);
}
