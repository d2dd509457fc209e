#pragma once

#include <QString>
#include <nlohmann/json.hpp>

#include <optional>

namespace platform {

// Per-key values that outlive the process, kept in one JSON file so that a string and a number
// stay apart ("1" is not 1). Every write goes to disk at once (atomic replace), in a file only
// its owner can read.
class UserDefaults {
public:
    static UserDefaults& standard();
    // Where the standard defaults live; default: the app data folder + "/session.json".
    // Setting it reopens the store from that file (tests point it at a temporary folder).
    static void setStandardFilePath(const QString& path);

    std::optional<QString> string(const QString& key) const;   // only a stored string
    std::optional<qint64> integer(const QString& key) const;   // only a stored integer
    nlohmann::json object(const QString& key) const;           // null when absent
    bool contains(const QString& key) const;

    void setString(const QString& key, const QString& value);
    void setInteger(const QString& key, qint64 value);
    void setObject(const QString& key, const nlohmann::json& value);
    void remove(const QString& key);

    QString filePath() const { return m_path; }
    // The whole store as written (for tests that check what is on disk).
    nlohmann::json snapshot() const { return m_values; }

private:
    explicit UserDefaults(QString path);
    void load();
    bool write();
    QString m_path;
    nlohmann::json m_values = nlohmann::json::object();
};

} // namespace platform
