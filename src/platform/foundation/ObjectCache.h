#pragma once

#include <QString>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace platform {

// A named store from key to JSON value, in memory and on disk, in the application's private
// data folder ("caches/<name>"). Entries never expire and have no size limit; they outlive the
// application run. Each entry is one file, written atomically and readable by the owner only.
// Caches of the same name share their memory part within a run.
//
// Everything runs on the calling thread.
class ObjectCache {
public:
    // Opens (creating when needed) the cache; nothing when its folder cannot be made or used.
    static std::unique_ptr<ObjectCache> open(const QString& name);

    // The entry under `key`; nothing when absent or unreadable (a corrupt entry counts as
    // missing).
    std::optional<nlohmann::json> object(const QString& key) const;
    // Stores the entry in memory and on disk; false when the disk write failed (the memory
    // part still holds it).
    bool setObject(const nlohmann::json& value, const QString& key);

    // The same entries as their JSON text, for callers that read large values with a faster
    // parser or write them in a key order of their own. data() gives the stored text unchecked.
    std::optional<QByteArray> data(const QString& key) const;
    bool setData(const QByteArray& json, const QString& key);
    void removeObject(const QString& key);

    const QString& name() const { return m_name; }
    QString directory() const { return m_directory; }

    // Where caches live (tests); an empty path restores the standard folder.
    static void setRootDirectory(const QString& path);
    // Forgets every cache's memory part, as a new run of the application would (tests).
    static void clearMemory();

private:
    ObjectCache(QString name, QString directory);
    QString filePath(const QString& key) const;

    QString m_name;
    QString m_directory;
};

} // namespace platform
