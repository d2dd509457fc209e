#include "platform/foundation/SecretStore.h"

#include "platform/foundation/KeychainSecretStore.h"
#include "platform/foundation/Log.h"

#include <QStandardPaths>

namespace platform {

namespace {

std::unique_ptr<SecretStore>& sharedStore()
{
    static std::unique_ptr<SecretStore> store;
    return store;
}

std::unique_ptr<SecretStore> openStandardStore()
{
    if (KeychainSecretStore::probe())
        return std::make_unique<KeychainSecretStore>();
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/secrets.json");
    log::warning(QStringLiteral("secret store: no keychain answered; secrets are kept in an "
                                "owner-only file instead"));
    return std::make_unique<FileSecretStore>(path);
}

} // namespace

SecretStore& SecretStore::shared()
{
    auto& store = sharedStore();
    if (!store)
        store = openStandardStore();
    return *store;
}

void SecretStore::setShared(std::unique_ptr<SecretStore> store)
{
    sharedStore() = std::move(store);
}

std::optional<QString> MemorySecretStore::read(const QString& key)
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

bool MemorySecretStore::write(const QString& key, const QString& value)
{
    m_values[key] = value;
    return true;
}

bool MemorySecretStore::remove(const QString& key)
{
    m_values.erase(key);
    return true;
}

} // namespace platform
