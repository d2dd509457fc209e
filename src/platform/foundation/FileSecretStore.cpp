#include "platform/foundation/SecretStore.h"

#include "platform/foundation/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

nlohmann::json loadSecrets(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return nlohmann::json::object();
    if (!file.open(QIODevice::ReadOnly)) {
        log::warning(QStringLiteral("secret store: cannot read %1").arg(path));
        return nlohmann::json::object();
    }
    const QByteArray bytes = file.readAll();
    auto parsed = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        log::warning(QStringLiteral("secret store: %1 is damaged; treating it as empty").arg(path));
        return nlohmann::json::object();
    }
    return parsed;
}

bool saveSecrets(const QString& path, const nlohmann::json& secrets)
{
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        log::warning(QStringLiteral("secret store: cannot write %1").arg(path));
        return false;
    }
    // Owner-only before the first byte goes in, so no secret ever sits in a readable file.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        log::warning(QStringLiteral("secret store: cannot restrict %1 to its owner").arg(path));
        return false;
    }
    const std::string text = secrets.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())
        || !file.commit()) {
        log::warning(QStringLiteral("secret store: writing %1 failed").arg(path));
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
    if (secrets.erase(key.toStdString()) == 0)
        return true;
    if (saveSecrets(m_path, secrets))
        return true;
    reportWriteFailure(key);
    return false;
}

} // namespace platform
