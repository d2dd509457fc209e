/*
 * Opens per-name cache folders under an owner-only root and keeps each key's JSON text in two
 * places: a process-wide memory map keyed by the cache's folder, and one file per key. Reads look
 * in memory first and fill it from disk on a miss. Writes update memory before writing the file
 * atomically. object() and setObject() only convert between JSON and the text handled by data()
 * and setData().
 */
#include "platform/foundation/ObjectCache.h"

#include "platform/foundation/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <map>

namespace platform {

namespace {

QString& rootOverride()
{
    // Empty means no override, and open() then uses the standard caches folder.
    static QString path;
    return path;
}

// The memory parts, by cache folder.
std::map<QString, std::map<QString, QByteArray>>& memory()
{
    // Keyed by folder path, so two caches opened with the same name under the same root see the
    // same entries.
    static std::map<QString, std::map<QString, QByteArray>> parts;
    return parts;
}

constexpr auto kOwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

bool makeOwnerOnlyFolder(const QString& path)
{
    if (!AtomicFile::makeFolder(path))
        return false;
    // The result of setPermissions is ignored; success is judged only by the folder afterwards
    // being a readable, writable directory.
    QFile::setPermissions(path, kOwnerOnlyFolder);
    const QFileInfo info(path);
    return info.isDir() && info.isWritable() && info.isReadable();
}

} // namespace

ObjectCache::ObjectCache(QString name, QString directory)
    : m_name(std::move(name))
    , m_directory(std::move(directory))
{
}

std::unique_ptr<ObjectCache> ObjectCache::open(const QString& name)
{
    // The name becomes a folder: nothing that could leave the caches folder.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == QLatin1String(".")
        || name == QLatin1String(".."))
        return nullptr;
    const QString root = rootOverride().isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/caches")
        : rootOverride();
    // The root gets the same owner-only setup as each cache folder, and an empty standard location
    // fails the open.
    if (root.isEmpty() || !makeOwnerOnlyFolder(root))
        return nullptr;
    const QString directory = root + u'/' + name;
    if (!makeOwnerOnlyFolder(directory))
        return nullptr;
    return std::unique_ptr<ObjectCache>(new ObjectCache(name, directory));
}

// Example: key "ab" has UTF-8 bytes 0x61 0x62, giving "<folder>/6162.json"; the name holds only
// hex digits, so no key can add a separator.
QString ObjectCache::filePath(const QString& key) const
{
    // Keys are hex-encoded so that any text is a plain file name.
    return m_directory + u'/' + QString::fromLatin1(key.toUtf8().toHex()) + QStringLiteral(".json");
}

std::optional<nlohmann::json> ObjectCache::object(const QString& key) const
{
    const auto bytes = data(key);
    if (!bytes)
        return std::nullopt;
    // With no callback and exceptions turned off, malformed text yields a discarded value instead
    // of throwing.
    nlohmann::json value = nlohmann::json::parse(bytes->constData(), bytes->constData() + bytes->size(),
                                                 nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

bool ObjectCache::setObject(const nlohmann::json& value, const QString& key)
{
    return setData(QByteArray::fromStdString(value.dump()), key);
}

std::optional<QByteArray> ObjectCache::data(const QString& key) const
{
    auto& part = memory()[m_directory];
    // A memory hit never reads the disk, so a file changed or deleted by something else goes
    // unseen until clearMemory().
    if (const auto it = part.find(key); it != part.end())
        return it->second;
    QFile file(filePath(key));
    // A file that is missing or cannot be opened counts as absent and leaves memory unchanged.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    part[key] = bytes;
    return bytes;
}

bool ObjectCache::setData(const QByteArray& json, const QString& key)
{
    // The text is not validated here; object() later treats text that does not parse as missing.
    memory()[m_directory][key] = json;
    return AtomicFile(filePath(key)).write(json);
}

void ObjectCache::removeObject(const QString& key)
{
    memory()[m_directory].erase(key);
    // The result of the removal is ignored, so removing a key with no file is not an error.
    QFile::remove(filePath(key));
}

void ObjectCache::setRootDirectory(const QString& path)
{
    rootOverride() = path;
}

void ObjectCache::clearMemory()
{
    memory().clear();
}

} // namespace platform
