/*
 * Keeps secrets as one JSON object of texts in a file. Every call reads the whole file, and every
 * change replaces it whole through AtomicFile, so nothing is held between calls.
 */
#include "platform/foundation/SecretStore.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Log.h"

#include <QFile>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

nlohmann::json loadSecrets(const QString& path)
{
    QFile file(path);
    // A missing, unreadable or damaged file all count as empty, so the next write replaces the
    // file with only the new key.
    if (!file.exists())
        return nlohmann::json::object();
    if (!file.open(QIODevice::ReadOnly)) {
        log::warning(QStringLiteral("secret store: cannot read %1").arg(path));
        return nlohmann::json::object();
    }
    const QByteArray bytes = file.readAll();
    // Parsing without exceptions marks bad JSON as discarded instead of throwing.
    auto parsed = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        log::warning(QStringLiteral("secret store: %1 is damaged; treating it as empty").arg(path));
        return nlohmann::json::object();
    }
    return parsed;
}

bool saveSecrets(const QString& path, const nlohmann::json& secrets)
{
    // Owner-only from its first byte, so no secret ever sits in a readable file.
    const std::string text = secrets.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    AtomicFile file(path);
    if (!file.write(text)) {
        log::warning(QStringLiteral("secret store: writing failed: %1").arg(file.errorString()));
        return false;
    }
    return true;
}

} // namespace

FileSecretStore::FileSecretStore(QString path)
    : m_path(std::move(path))
{
}

std::optional<QString> FileSecretStore::read(const QString& key)
{
    const nlohmann::json secrets = loadSecrets(m_path);
    auto it = secrets.find(key.toStdString());
    // A key holding anything other than a string reads as absent.
    if (it == secrets.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

bool FileSecretStore::write(const QString& key, const QString& value)
{
    nlohmann::json secrets = loadSecrets(m_path);
    secrets[key.toStdString()] = value.toStdString();
    if (saveSecrets(m_path, secrets))
        return true;
    reportWriteFailure(key);
    return false;
}

bool FileSecretStore::remove(const QString& key)
{
    nlohmann::json secrets = loadSecrets(m_path);
    // Removing a key that is not there changes nothing and writes nothing.
    if (secrets.erase(key.toStdString()) == 0)
        return true;
    if (saveSecrets(m_path, secrets))
        return true;
    reportWriteFailure(key);
    return false;
}

} // namespace platform
