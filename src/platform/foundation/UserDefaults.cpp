/*
 * Keeps a JSON object in memory that mirrors one file: it is loaded at construction and rewritten
 * whole after each change. The process-wide instance is created lazily by `standard()`, or first
 * by `setStandardFilePath`. If the instance already exists, `setStandardFilePath` repoints it and
 * reloads from the new file, dropping the values in memory. Getters read only the in-memory
 * object. Setters change it and then write; a failed write is logged but not reported to the
 * caller.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Log.h"

#include <QFile>
#include <QStandardPaths>

#include <limits>
#include <memory>

namespace platform {

namespace {

std::unique_ptr<UserDefaults>& standardInstance()
{
    static std::unique_ptr<UserDefaults> instance;
    return instance;
}

// "session.json": the signed-in session and the app's other remembered values, not to be taken
// for the shipped settings file (defaults.json). A file left under the old name moves over.
QString defaultPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString path = folder + QStringLiteral("/session.json");
    const QString old = folder + QStringLiteral("/defaults.json");
    // Renames only when session.json is absent, so an existing one is never overwritten. If the
    // rename fails, the store simply starts empty.
    if (!QFile::exists(path) && QFile::exists(old))
        QFile::rename(old, path);
    return path;
}

std::string keyOf(const QString& key)
{
    return key.toStdString();
}

} // namespace

UserDefaults::UserDefaults(QString path)
    : m_path(std::move(path))
{
    load();
}

UserDefaults& UserDefaults::standard()
{
    auto& instance = standardInstance();
    // Once made, the instance is never replaced, so references returned earlier stay valid across
    // `setStandardFilePath`.
    if (!instance)
        instance.reset(new UserDefaults(defaultPath()));
    return *instance;
}

void UserDefaults::setStandardFilePath(const QString& path)
{
    auto& instance = standardInstance();
    if (!instance) {
        instance.reset(new UserDefaults(path));
        return;
    }
    instance->m_path = path;
    instance->load();
}

void UserDefaults::load()
{
    // Reset first, so every early return below leaves an empty store rather than values from a
    // previous file.
    m_values = nlohmann::json::object();
    QFile file(m_path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        log::warning(QStringLiteral("user defaults: cannot read %1; starting empty").arg(m_path));
        return;
    }
    const QByteArray bytes = file.readAll();
    auto parsed = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        // A damaged file must not stop the program; the next write replaces it.
        log::warning(QStringLiteral("user defaults: %1 is not a JSON object; starting empty").arg(m_path));
        return;
    }
    m_values = std::move(parsed);
}

bool UserDefaults::write()
{
    // The session names the signed-in person: the file is its owner's alone.
    const std::string text = m_values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    AtomicFile file(m_path);
    if (!file.write(text)) {
        log::warning(QStringLiteral("user defaults: writing failed: %1").arg(file.errorString()));
        return false;
    }
    return true;
}

std::optional<QString> UserDefaults::string(const QString& key) const
{
    auto it = m_values.find(keyOf(key));
    if (it == m_values.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

std::optional<qint64> UserDefaults::integer(const QString& key) const
{
    auto it = m_values.find(keyOf(key));
    if (it == m_values.end())
        return std::nullopt;
    // A non-negative integer parses as unsigned. A value above the qint64 maximum, such as 2^63,
    // gives nullopt rather than wrapping to a negative number. Floats and strings such as "1" also
    // give nullopt.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(value);
    }
    if (it->is_number_integer())
        return it->get<std::int64_t>();
    return std::nullopt;
}

nlohmann::json UserDefaults::object(const QString& key) const
{
    auto it = m_values.find(keyOf(key));
    // Any stored type comes back as a copy, strings and numbers included; an absent key gives
    // null.
    return it == m_values.end() ? nlohmann::json() : *it;
}

bool UserDefaults::contains(const QString& key) const
{
    return m_values.contains(keyOf(key));
}

void UserDefaults::setString(const QString& key, const QString& value)
{
    m_values[keyOf(key)] = value.toStdString();
    write();
}

void UserDefaults::setInteger(const QString& key, qint64 value)
{
    m_values[keyOf(key)] = static_cast<std::int64_t>(value);
    write();
}

void UserDefaults::setObject(const QString& key, const nlohmann::json& value)
{
    // Storing nothing removes the key, as on the phone.
    if (value.is_null()) {
        remove(key);
        return;
    }
    m_values[keyOf(key)] = value;
    write();
}

void UserDefaults::remove(const QString& key)
{
    // Writes only when a key was actually erased, so removing an absent key leaves the file
    // untouched.
    if (m_values.erase(keyOf(key)) > 0)
        write();
}

} // namespace platform
