#include "platform/foundation/KeyedArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <plist/plist.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace platform {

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

ArchiveValue ArchiveValue::array(std::vector<ArchiveValue> elements)
{
    ArchiveValue v;
    v.kind = Kind::Array;
    v.elements = std::move(elements);
    return v;
}

ArchiveValue ArchiveValue::object(const QString& className,
                                  std::vector<std::pair<QString, ArchiveValue>> fields)
{
    ArchiveValue v;
    v.kind = Kind::Object;
    v.className = className;
    v.fields = std::move(fields);
    return v;
}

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

// A corrupt or hostile file must not send the reader into unbounded work: references nest at
// most this deep, and at most this many are followed in all.
constexpr int kMaxDepth = 64;
constexpr int kMaxReferences = 1'000'000;

struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

QString stringOf(plist_t node)
{
    char* value = nullptr;
    plist_get_string_val(node, &value);
    const QString out = value ? QString::fromUtf8(value) : QString();
    std::free(value);
    return out;
}

class Encoder {
public:
    // Object 0 is always the null object.
    Encoder() { m_objects.push_back(plist_new_string(kNull)); }
    ~Encoder()
    {
        for (plist_t node : m_objects)
            plist_free(node);
    }

    uint64_t reference(const ArchiveValue& value)
    {
        switch (value.kind) {
        case ArchiveValue::Kind::Null:
        case ArchiveValue::Kind::Other:
            return 0;
        case ArchiveValue::Kind::String: {
            // Equal texts are stored once, as the phone's archiver does.
            const auto found = m_strings.find(value.string);
            if (found != m_strings.end())
                return found->second;
            const uint64_t index = append(plist_new_string(value.string.toUtf8().constData()));
            m_strings.emplace(value.string, index);
            return index;
        }
        case ArchiveValue::Kind::Array: {
            const uint64_t index = append(nullptr);
            plist_t dict = plist_new_dict();
            plist_t items = plist_new_array();
            for (const ArchiveValue& element : value.elements)
                plist_array_append_item(items, plist_new_uid(reference(element)));
            plist_dict_set_item(dict, "NS.objects", items);
            plist_dict_set_item(dict, "$class",
                                plist_new_uid(classReference(QString::fromLatin1(kArrayClass))));
            m_objects[index] = dict;
            return index;
        }
        case ArchiveValue::Kind::Object: {
            const uint64_t index = append(nullptr);
            plist_t dict = plist_new_dict();
            for (const auto& [key, field] : value.fields)
                plist_dict_set_item(dict, key.toUtf8().constData(), plist_new_uid(reference(field)));
            plist_dict_set_item(dict, "$class", plist_new_uid(classReference(value.className)));
            m_objects[index] = dict;
            return index;
        }
        }
        return 0;
    }

    // Hands the objects over to a new array.
    plist_t takeObjects()
    {
        plist_t array = plist_new_array();
        for (plist_t node : m_objects)
            plist_array_append_item(array, node);
        m_objects.clear();
        return array;
    }

private:
    uint64_t append(plist_t node)
    {
        m_objects.push_back(node);
        return m_objects.size() - 1;
    }

    uint64_t classReference(const QString& name)
    {
        const auto found = m_classes.find(name);
        if (found != m_classes.end())
            return found->second;
        plist_t record = plist_new_dict();
        plist_t chain = plist_new_array();
        plist_array_append_item(chain, plist_new_string(name.toUtf8().constData()));
        plist_array_append_item(chain, plist_new_string(kRootClass));
        plist_dict_set_item(record, "$classes", chain);
        plist_dict_set_item(record, "$classname", plist_new_string(name.toUtf8().constData()));
        const uint64_t index = append(record);
        m_classes.emplace(name, index);
        return index;
    }

    std::vector<plist_t> m_objects;
    std::map<QString, uint64_t> m_strings;
    std::map<QString, uint64_t> m_classes;
};

class Decoder {
public:
    explicit Decoder(plist_t objects)
        : m_objects(objects)
        , m_count(plist_array_get_size(objects))
        , m_open(m_count, false)
    {
    }

    std::optional<ArchiveValue> resolve(plist_t uidNode, int depth)
    {
        if (plist_get_node_type(uidNode) != PLIST_UID)
            return ArchiveValue{ArchiveValue::Kind::Other};
        uint64_t index = 0;
        plist_get_uid_val(uidNode, &index);
        if (index == 0)
            return ArchiveValue::null();
        if (index >= m_count || m_open[index] || depth > kMaxDepth || ++m_followed > kMaxReferences)
            return std::nullopt;
        m_open[index] = true;
        auto value = read(plist_array_get_item(m_objects, uint32_t(index)), depth);
        m_open[index] = false;
        return value;
    }

private:
    std::optional<ArchiveValue> read(plist_t node, int depth)
    {
        switch (plist_get_node_type(node)) {
        case PLIST_STRING:
            return ArchiveValue::text(stringOf(node));
        case PLIST_DICT:
            return readDictionary(node, depth);
        default:
            return ArchiveValue{ArchiveValue::Kind::Other};
        }
    }

    std::optional<ArchiveValue> readDictionary(plist_t dict, int depth)
    {
        plist_t classUid = plist_dict_get_item(dict, "$class");
        if (!classUid)
            return ArchiveValue{ArchiveValue::Kind::Other};
        const std::optional<QString> className = classNameOf(classUid);
        if (!className)
            return std::nullopt;

        if (*className == QLatin1String(kStringClass) || *className == QLatin1String(kMutableStringClass)) {
            plist_t text = plist_dict_get_item(dict, "NS.string");
            if (text && plist_get_node_type(text) == PLIST_STRING)
                return ArchiveValue::text(stringOf(text));
            return ArchiveValue{ArchiveValue::Kind::Other};
        }
        if (*className == QLatin1String(kArrayClass) || *className == QLatin1String(kMutableArrayClass)) {
            plist_t items = plist_dict_get_item(dict, "NS.objects");
            if (!items || plist_get_node_type(items) != PLIST_ARRAY)
                return std::nullopt;
            std::vector<ArchiveValue> elements;
            const uint32_t n = plist_array_get_size(items);
            elements.reserve(n);
            for (uint32_t i = 0; i < n; ++i) {
                auto element = resolve(plist_array_get_item(items, i), depth + 1);
                if (!element)
                    return std::nullopt;
                elements.push_back(std::move(*element));
            }
            return ArchiveValue::array(std::move(elements));
        }

        ArchiveValue object = ArchiveValue::object(*className, {});
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(dict, &it);
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(dict, it, &key, &value);
            if (!key)
                break;
            const QString name = QString::fromUtf8(key);
            std::free(key);
            if (name == u"$class")
                continue;
            auto field = resolve(value, depth + 1);
            if (!field) {
                std::free(it);
                return std::nullopt;
            }
            object.fields.emplace_back(name, std::move(*field));
        }
        std::free(it);
        return object;
    }

    std::optional<QString> classNameOf(plist_t classUid)
    {
        if (plist_get_node_type(classUid) != PLIST_UID)
            return std::nullopt;
        uint64_t index = 0;
        plist_get_uid_val(classUid, &index);
        if (index == 0 || index >= m_count)
            return std::nullopt;
        plist_t record = plist_array_get_item(m_objects, uint32_t(index));
        if (plist_get_node_type(record) != PLIST_DICT)
            return std::nullopt;
        plist_t name = plist_dict_get_item(record, "$classname");
        if (!name || plist_get_node_type(name) != PLIST_STRING)
            return std::nullopt;
        return stringOf(name);
    }

    plist_t m_objects;
    uint64_t m_count;
    std::vector<bool> m_open;   // objects on the path being read: a reference back is a cycle
    int m_followed = 0;
};

} // namespace

QByteArray encode(const QString& rootKey, const ArchiveValue& root)
{
    Encoder encoder;
    const uint64_t rootIndex = encoder.reference(root);

    PlistPtr archive(plist_new_dict());
    plist_dict_set_item(archive.get(), "$version", plist_new_uint(kVersion));
    plist_dict_set_item(archive.get(), "$archiver", plist_new_string(kArchiver));
    plist_t top = plist_new_dict();
    plist_dict_set_item(top, rootKey.toUtf8().constData(), plist_new_uid(rootIndex));
    plist_dict_set_item(archive.get(), "$top", top);
    plist_dict_set_item(archive.get(), "$objects", encoder.takeObjects());

    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(archive.get(), &bytes, &length);
    QByteArray out(bytes, qsizetype(length));
    std::free(bytes);
    return out;
}

std::optional<ArchiveValue> decode(const QByteArray& bytes, const QString& rootKey)
{
    // Only the binary form: the reader never sees text it would have to parse as XML.
    if (bytes.size() < 8 || !bytes.startsWith("bplist00"))
        return std::nullopt;
    plist_t parsed = nullptr;
    plist_from_bin(bytes.constData(), uint32_t(bytes.size()), &parsed);
    PlistPtr archive(parsed);
    if (!archive || plist_get_node_type(archive.get()) != PLIST_DICT)
        return std::nullopt;
    plist_t top = plist_dict_get_item(archive.get(), "$top");
    plist_t objects = plist_dict_get_item(archive.get(), "$objects");
    plist_t archiver = plist_dict_get_item(archive.get(), "$archiver");
    if (!top || plist_get_node_type(top) != PLIST_DICT || !objects
        || plist_get_node_type(objects) != PLIST_ARRAY || !archiver
        || plist_get_node_type(archiver) != PLIST_STRING)
        return std::nullopt;
    plist_t rootUid = plist_dict_get_item(top, rootKey.toUtf8().constData());
    if (!rootUid)
        return ArchiveValue::null();
    Decoder decoder(objects);
    return decoder.resolve(rootUid, 0);
}

bool writeFile(const QString& path, const QString& rootKey, const ArchiveValue& root)
{
    const QByteArray bytes = encode(rootKey, root);
    if (bytes.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<ArchiveValue> readFile(const QString& path, const QString& rootKey, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxBytes)
        return std::nullopt;
    return decode(file.readAll(), rootKey);
}

} // namespace keyedarchive

} // namespace platform
