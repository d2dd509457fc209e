/*
 * Converts ArchiveValue trees to and from the keyed-archive layout inside a binary property list,
 * and reads and writes such archives as files. encode first prices the tree with costOf against
 * the same budget the reader will use, then lets an Encoder flatten it into "$objects", sharing
 * equal texts and class records, and wraps the result in the outer dictionary. decode checks that
 * dictionary's keys, hands "$objects" to a Decoder and resolves the root reference; the Decoder
 * caches each object, text and class name it reads and charges every reference against a budget
 * that grows with the file's length. writeFile and readFile put the file step around encode and
 * decode.
 */
#include "platform/foundation/KeyedArchive.h"

#include <QFile>
#include <QFileInfo>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/BinaryPlist.h"

#include <QHash>

#include <unordered_map>
#include <unordered_set>

namespace platform {

// Each builder sets only the members its kind uses; the rest keep their defaults.
ArchiveValue ArchiveValue::text(const QString& value)
{
    ArchiveValue v;
    v.kind = Kind::String;
    v.string = value;
    return v;
}

ArchiveValue ArchiveValue::text(const std::optional<QString>& value)
{
    return value ? text(*value) : null();
}

ArchiveValue ArchiveValue::array(QList<ArchiveValue> elements)
{
    ArchiveValue v;
    v.kind = Kind::Array;
    v.elements = std::move(elements);
    return v;
}

ArchiveValue ArchiveValue::object(const QString& className, QList<std::pair<QString, ArchiveValue>> fields)
{
    ArchiveValue v;
    v.kind = Kind::Object;
    v.className = className;
    v.fields = std::move(fields);
    return v;
}

// A linear scan in field order, so with a repeated key the first one wins; the pointer is into
// `fields` and lives only as long as this value stays unchanged.
const ArchiveValue* ArchiveValue::field(const QString& key) const
{
    for (const auto& [name, value] : fields) {
        if (name == key)
            return &value;
    }
    return nullptr;
}

QString ArchiveValue::textField(const QString& key) const
{
    const ArchiveValue* value = field(key);
    return value && value->kind == Kind::String ? value->string : QStringLiteral("");
}

namespace keyedarchive {

namespace {

using binaryplist::Reader;

// The spellings the phone's own archiver writes, so that the phone reads our files and we read
// its files.
constexpr const char* kArchiver = "NSKeyedArchiver";
constexpr uint64_t kVersion = 100000;
constexpr const char* kNull = "$null";
constexpr const char* kArrayClass = "NSArray";
constexpr const char* kMutableArrayClass = "NSMutableArray";
constexpr const char* kStringClass = "NSString";
constexpr const char* kMutableStringClass = "NSMutableString";
constexpr const char* kRootClass = "NSObject";

// What a list costs a reader once every reference is followed: a share per value and two bytes
// per character of its texts, keys and class names. A real list costs a few hundred per entry
// for the tens of bytes the entry takes in the file; a file whose references fan out costs
// thousands of times its length and is refused before it is expanded.
constexpr uint64_t kValueCost = 32;

// A fixed allowance plus 32 per file byte: a 1000-byte file gets 262144 + 32000 = 294144, and a
// file of kMaxFileBytes gets 262144 + 33554432 = 33816576.
uint64_t budgetFor(qsizetype fileBytes)
{
    return 256 * 1024 + 32 * uint64_t(fileBytes);
}

// The cost of a value the writer is given, which is exactly what the reader will count for it;
// nothing once it passes `budget` or nests deeper than kMaxDepth.
std::optional<uint64_t> costOf(const ArchiveValue& value, int depth, uint64_t budget)
{
    // The root is depth 0, so a value at depth kMaxDepth + 1 is refused; resolve in the Decoder
    // makes the same comparison with the same starting depth.
    if (depth > kMaxDepth)
        return std::nullopt;
    // Worked: the text "abc" costs 32 + 2 * 3 = 38; an array holding only it costs 32 + 38 = 70.
    uint64_t cost = kValueCost;
    switch (value.kind) {
    case ArchiveValue::Kind::String:
        cost += 2 * uint64_t(value.string.size());
        break;
    case ArchiveValue::Kind::Array:
        for (const ArchiveValue& element : value.elements) {
            const auto inner = costOf(element, depth + 1, budget);
            // The total is checked after each element, so a huge tree is refused as soon as it
            // passes the budget instead of being summed to the end.
            if (!inner || (cost += *inner) > budget)
                return std::nullopt;
        }
        break;
    case ArchiveValue::Kind::Object:
        cost += 2 * uint64_t(value.className.size());
        for (const auto& [key, field] : value.fields) {
            const auto inner = costOf(field, depth + 1, budget);
            // Each field also pays two per character of its key, as readNode charges; an object of
            // class "Foo" with field "k" holding "abc" costs 32 + 6 + 2 + 38 = 78.
            if (!inner || (cost += 2 * uint64_t(key.size()) + *inner) > budget)
                return std::nullopt;
        }
        break;
    // Both cost only the share, since the encoder writes each as a reference to object 0 and the
    // reader charges Null the same.
    case ArchiveValue::Kind::Null:
    case ArchiveValue::Kind::Other:
        break;
    }
    // A String is never checked inside the switch, so this is where a long text alone is refused.
    if (cost > budget)
        return std::nullopt;
    return cost;
}

class Encoder {
public:
    Encoder()
    {
        // Object 0 is always the null object.
        m_objects.push_back(key(kNull));
    }

    // Returns the value's index in "$objects", which is the number its UIDs carry. Other has no
    // form here and is written as the null object, so it reads back as Null.
    uint64_t reference(const ArchiveValue& value)
    {
        switch (value.kind) {
        case ArchiveValue::Kind::Null:
        case ArchiveValue::Kind::Other:
            return 0;
        case ArchiveValue::Kind::String: {
            // Equal texts are stored once, as the phone's archiver does.
            const auto found = m_texts.constFind(value.string);
            if (found != m_texts.cend())
                return *found;
            const uint64_t index = append(m_plist.string(value.string));
            m_texts.insert(value.string, index);
            return index;
        }
        case ArchiveValue::Kind::Array: {
            // The slot is taken before the elements are written, so its index is fixed while the
            // recursion appends more objects; the placeholder 0 is replaced once the dictionary
            // exists.
            const uint64_t index = append(0);
            std::vector<uint64_t> items;
            items.reserve(std::size_t(value.elements.size()));
            for (const ArchiveValue& element : value.elements)
                items.push_back(m_plist.uid(reference(element)));
            const uint64_t itemsNode = m_plist.array(std::move(items));
            m_objects[index] = m_plist.dictionary(
                {{key("NS.objects"), itemsNode},
                 {key("$class"), m_plist.uid(classReference(QString::fromLatin1(kArrayClass)))}});
            return index;
        }
        case ArchiveValue::Kind::Object: {
            const uint64_t index = append(0);
            std::vector<std::pair<uint64_t, uint64_t>> entries;
            for (const auto& [name, field] : value.fields)
                entries.emplace_back(m_plist.string(name), m_plist.uid(reference(field)));
            // The reader finds "$class" by name, so its place among the keys does not matter to
            // it.
            entries.emplace_back(key("$class"), m_plist.uid(classReference(value.className)));
            m_objects[index] = m_plist.dictionary(entries);
            return index;
        }
        }
        return 0;
    }

    QByteArray finish(const QString& rootKey, uint64_t rootIndex)
    {
        // "$top" holds just the one root key, pointing at the root's UID.
        const uint64_t top = m_plist.dictionary({{m_plist.string(rootKey), m_plist.uid(rootIndex)}});
        const uint64_t objects = m_plist.array(m_objects);
        // The outer dictionary is filled in last, as node 0, once the nodes for "$top" and
        // "$objects" exist.
        m_plist.setDictionary(0, {{key("$version"), m_plist.integer(kVersion)},
                                  {key("$archiver"), key(kArchiver)},
                                  {key("$top"), top},
                                  {key("$objects"), objects}});
        return m_plist.finish();
    }

private:
    uint64_t key(const char* text) { return m_plist.string(QString::fromLatin1(text)); }

    uint64_t append(uint64_t node)
    {
        m_objects.push_back(node);
        return m_objects.size() - 1;
    }

    // One record per class name, shared by every array or object of that class; its "$classes"
    // chain is the name followed by kRootClass.
    uint64_t classReference(const QString& name)
    {
        const auto found = m_classes.constFind(name);
        if (found != m_classes.cend())
            return *found;
        const uint64_t chain = m_plist.array({m_plist.string(name), key(kRootClass)});
        const uint64_t index =
            append(m_plist.dictionary({{key("$classes"), chain}, {key("$classname"), m_plist.string(name)}}));
        m_classes.insert(name, index);
        return index;
    }

    binaryplist::Writer m_plist;
    std::vector<uint64_t> m_objects;   // archive object -> its node in the property list
    QHash<QString, uint64_t> m_texts;
    QHash<QString, uint64_t> m_classes;
};

// Reads the archive one object at a time. Each object is read once and its value (with its
// cost) kept, so a value referred to many times is built once; the cost of every reference is
// still counted, and the read stops as soon as the total passes the budget.
class Decoder {
public:
    // Holds a reference to the Reader, which must outlive the Decoder.
    Decoder(const Reader& plist, uint64_t budget)
        : m_plist(plist)
        , m_budget(budget)
    {
    }

    // The array "$objects", which UIDs index.
    void setObjects(const Reader::Object& objects) { m_objects = objects; }

    // A value with the cost charged for it; cached per object, so each further reference to that
    // object charges the same cost to its parent again.
    struct Read {
        ArchiveValue value;
        uint64_t cost = kValueCost;
    };

    // `ref` names a property-list object that should be a UID into "$objects".
    std::optional<Read> resolve(uint64_t ref, int depth)
    {
        // A missing node fails; a node that is not a UID reads as Other; UID 0 is Null; a UID past
        // "$objects" or a reference past kMaxDepth fails the whole read.
        const auto node = m_plist.object(ref);
        if (!node)
            return std::nullopt;
        const auto index = m_plist.uid(*node);
        if (!index)
            return Read{ArchiveValue{ArchiveValue::Kind::Other}};
        // Null at the bare share, matching costOf for Null.
        if (*index == 0)
            return Read{};
        if (*index >= m_objects.count || depth > kMaxDepth)
            return std::nullopt;
        const auto target = m_plist.member(m_objects, *index);
        if (!target)
            return std::nullopt;
        return read(*target, depth);
    }

    // The text of a property-list string, converted once however often it is named.
    std::optional<QString> text(uint64_t ref)
    {
        // Only conversions that succeed are cached; a bad reference is tried again each time it is
        // named.
        const auto found = m_texts.find(ref);
        if (found != m_texts.end())
            return found->second;
        const auto node = m_plist.object(ref);
        if (!node)
            return std::nullopt;
        auto value = m_plist.string(*node);
        if (value)
            m_texts.emplace(ref, *value);
        return value;
    }

    // The value under `key` in a dictionary: nothing when absent; m_failed when the dictionary
    // is broken (a key that is not a text).
    std::optional<uint64_t> lookup(const Reader::Object& dict, QStringView key)
    {
        // A dictionary's first `count` members are its keys and the next `count` its values, so
        // key i pairs with member count + i; the first matching key wins.
        for (uint64_t i = 0; i < dict.count; ++i) {
            const auto keyRef = m_plist.member(dict, i);
            const auto name = keyRef ? text(*keyRef) : std::nullopt;
            if (!name) {
                // m_failed stays set, so every later failed() check turns the whole decode into a
                // failure.
                m_failed = true;
                return std::nullopt;
            }
            if (*name == key) {
                const auto value = m_plist.member(dict, dict.count + i);
                if (!value)
                    m_failed = true;
                return value;
            }
        }
        return std::nullopt;
    }

    bool failed() const { return m_failed; }

private:
    std::optional<Read> read(uint64_t ref, int depth)
    {
        // A cached result is returned with its full cost, which is how an object named from many
        // places is counted once per reference without being rebuilt.
        const auto known = m_read.find(ref);
        if (known != m_read.end())
            return known->second;
        // m_open holds only the objects on the current path; an object shared by two branches
        // comes back from m_read instead.
        if (m_open.count(ref))
            return std::nullopt;   // a reference back to an object being read: a cycle
        m_open.insert(ref);
        auto value = readNode(ref, depth);
        m_open.erase(ref);
        // Neither a failure nor an object over budget is cached; the failure travels up through
        // every caller to decode.
        if (!value || value->cost > m_budget)
            return std::nullopt;
        m_read.emplace(ref, *value);
        return value;
    }

    std::optional<Read> readNode(uint64_t ref, int depth)
    {
        const auto node = m_plist.object(ref);
        if (!node)
            return std::nullopt;
        // A bare string in "$objects" is a text, priced as costOf prices one.
        if (node->type == Reader::Type::Ascii || node->type == Reader::Type::Utf16) {
            auto value = text(ref);
            if (!value)
                return std::nullopt;
            return Read{ArchiveValue::text(*value), kValueCost + 2 * uint64_t(value->size())};
        }
        // Numbers, data, dates and any other property-list type read as Other.
        if (node->type != Reader::Type::Dictionary)
            return Read{ArchiveValue{ArchiveValue::Kind::Other}};

        const auto classRef = lookup(*node, u"$class");
        if (m_failed)
            return std::nullopt;
        // A dictionary with no "$class" is Other, but a "$class" that names no valid class record
        // fails the whole read.
        if (!classRef)
            return Read{ArchiveValue{ArchiveValue::Kind::Other}};
        const std::optional<QString> className = classNameOf(*classRef);
        if (!className)
            return std::nullopt;

        // A string object carries its text under "NS.string"; when that is absent or not a string,
        // the object reads as Other rather than failing.
        if (*className == QLatin1String(kStringClass) || *className == QLatin1String(kMutableStringClass)) {
            const auto textRef = lookup(*node, u"NS.string");
            const auto textNode = textRef ? m_plist.object(*textRef) : std::nullopt;
            // Checked after both steps, because a broken dictionary key sets m_failed while lookup
            // still returns nothing.
            if (m_failed)
                return std::nullopt;
            if (textNode && (textNode->type == Reader::Type::Ascii || textNode->type == Reader::Type::Utf16)) {
                auto value = text(*textRef);
                if (!value)
                    return std::nullopt;
                return Read{ArchiveValue::text(*value), kValueCost + 2 * uint64_t(value->size())};
            }
            return Read{ArchiveValue{ArchiveValue::Kind::Other}};
        }

        Read out;
        // Arrays must hold a property-list array under "NS.objects"; each member is a UID resolved
        // one level deeper, and the total is checked after each one.
        if (*className == QLatin1String(kArrayClass) || *className == QLatin1String(kMutableArrayClass)) {
            const auto itemsRef = lookup(*node, u"NS.objects");
            const auto items = itemsRef ? m_plist.object(*itemsRef) : std::nullopt;
            if (!items || items->type != Reader::Type::Array)
                return std::nullopt;
            out.value.kind = ArchiveValue::Kind::Array;
            for (uint64_t i = 0; i < items->count; ++i) {
                const auto member = m_plist.member(*items, i);
                auto element = member ? resolve(*member, depth + 1) : std::nullopt;
                if (!element || (out.cost += element->cost) > m_budget)
                    return std::nullopt;
                out.value.elements.append(std::move(element->value));
            }
            return out;
        }

        // Any other class becomes an object whose fields are all its keys but "$class", in
        // dictionary order, priced as costOf prices them.
        out.value = ArchiveValue::object(*className, {});
        out.cost += 2 * uint64_t(className->size());
        for (uint64_t i = 0; i < node->count; ++i) {
            const auto keyRef = m_plist.member(*node, i);
            const auto valueRef = m_plist.member(*node, node->count + i);
            const auto name = keyRef ? text(*keyRef) : std::nullopt;
            // Unlike lookup, this loop fails at once on a key that is not text or a missing value.
            if (!name || !valueRef)
                return std::nullopt;
            if (*name == u"$class")
                continue;
            auto field = resolve(*valueRef, depth + 1);
            if (!field || (out.cost += 2 * uint64_t(name->size()) + field->cost) > m_budget)
                return std::nullopt;
            out.value.fields.append({*name, std::move(field->value)});
        }
        return out;
    }

    // The UID must point past object 0 and inside "$objects", at a dictionary with a text
    // "$classname"; "$classes" is not read. Names are cached by record, so objects sharing a
    // record read it once.
    std::optional<QString> classNameOf(uint64_t classRef)
    {
        const auto node = m_plist.object(classRef);
        const auto index = node ? m_plist.uid(*node) : std::nullopt;
        if (!index || *index == 0 || *index >= m_objects.count)
            return std::nullopt;
        const auto recordRef = m_plist.member(m_objects, *index);
        const auto record = recordRef ? m_plist.object(*recordRef) : std::nullopt;
        if (!record || record->type != Reader::Type::Dictionary)
            return std::nullopt;
        const auto known = m_classNames.find(*recordRef);
        if (known != m_classNames.end())
            return known->second;
        const auto nameRef = lookup(*record, u"$classname");
        const auto nameNode = nameRef ? m_plist.object(*nameRef) : std::nullopt;
        if (m_failed || !nameNode
            || (nameNode->type != Reader::Type::Ascii && nameNode->type != Reader::Type::Utf16))
            return std::nullopt;
        auto name = text(*nameRef);
        if (name)
            m_classNames.emplace(*recordRef, *name);
        return name;
    }

    const Reader& m_plist;
    Reader::Object m_objects;
    uint64_t m_budget;
    bool m_failed = false;
    std::unordered_map<uint64_t, Read> m_read;
    std::unordered_map<uint64_t, QString> m_texts;
    std::unordered_map<uint64_t, QString> m_classNames;
    std::unordered_set<uint64_t> m_open;
};

} // namespace

QByteArray encode(const QString& rootKey, const ArchiveValue& root)
{
    // The writer holds to the reader's bounds: a list too large to be read back is not written.
    const auto cost = costOf(root, 0, budgetFor(kMaxFileBytes));
    if (!cost)
        return {};
    Encoder encoder;
    const uint64_t rootIndex = encoder.reference(root);
    QByteArray bytes = encoder.finish(rootKey, rootIndex);
    // The second test uses the budget of the real byte count, the one decode will compute: a tree
    // costing 300000 that encodes to 1000 bytes meets 294144 and is refused.
    if (bytes.size() > kMaxFileBytes || *cost > budgetFor(bytes.size()))
        return {};
    return bytes;
}

std::optional<ArchiveValue> decode(const QByteArray& bytes, const QString& rootKey)
{
    // Only the binary form: the reader never sees text it would have to parse as XML.
    if (bytes.size() > kMaxFileBytes)
        return std::nullopt;
    // Everything below checks what the Reader returns; a node that is missing or of the wrong type
    // ends in nothing.
    const Reader plist(bytes);
    const auto archive = plist.object(plist.topObject());
    if (!archive || archive->type != Reader::Type::Dictionary)
        return std::nullopt;
    Decoder decoder(plist, budgetFor(bytes.size()));
    const auto topRef = decoder.lookup(*archive, u"$top");
    const auto objectsRef = decoder.lookup(*archive, u"$objects");
    const auto archiverRef = decoder.lookup(*archive, u"$archiver");
    // "$version" is never looked up, and "$archiver" only has to be a string; its text is not
    // compared.
    if (decoder.failed() || !topRef || !objectsRef || !archiverRef)
        return std::nullopt;
    const auto top = plist.object(*topRef);
    const auto objects = plist.object(*objectsRef);
    const auto archiver = plist.object(*archiverRef);
    if (!top || top->type != Reader::Type::Dictionary || !objects || objects->type != Reader::Type::Array
        || !archiver || (archiver->type != Reader::Type::Ascii && archiver->type != Reader::Type::Utf16))
        return std::nullopt;

    // Must come before resolve, since resolve and classNameOf bound every UID by the count of
    // these objects.
    decoder.setObjects(*objects);
    const auto rootRef = decoder.lookup(*top, rootKey);
    if (decoder.failed())
        return std::nullopt;
    // A missing root key is Null, not a failure, so a caller can tell an archive without the key
    // from a broken one.
    if (!rootRef)
        return ArchiveValue::null();
    auto root = decoder.resolve(*rootRef, 0);
    if (!root)
        return std::nullopt;
    return std::move(root->value);
}

bool writeFile(const QString& path, const QString& rootKey, const ArchiveValue& root)
{
    const QByteArray bytes = encode(rootKey, root);
    // encode returns empty only on refusal, and then no file is touched.
    if (bytes.isEmpty())
        return false;
    return AtomicFile(path).write(bytes);
}

std::optional<ArchiveValue> readFile(const QString& path, const QString& rootKey)
{
    QFile file(path);
    // The size is checked before reading, so a file over the bound is refused unread.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return std::nullopt;
    // Read no more than the bound even if the file grows meanwhile.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    // A file that grew past the bound after the size check gives kMaxFileBytes + 1 bytes here,
    // which decode refuses by its first test.
    return decode(bytes, rootKey);
}

} // namespace keyedarchive

} // namespace platform
