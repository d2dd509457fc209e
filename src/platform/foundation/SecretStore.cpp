/*
 * Holds the process's shared secret store and implements the in-memory store used by tests.
 * shared() opens the standard store on first use unless setShared() has installed one. Write
 * failures are logged by key and then passed to any handler that was set.
 */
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

} // namespace

std::unique_ptr<SecretStore> SecretStore::openStandard(const QString& fileFolder)
{
    const QString folder = fileFolder.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        : fileFolder;
    // The owner-only fallback file handed to the keychain store is "secrets.json" in the chosen
    // folder.
    return std::make_unique<KeychainSecretStore>(KeychainSecretStore::defaultService(),
                                                 folder + QStringLiteral("/secrets.json"));
}

void SecretStore::reportWriteFailure(const QString& key)
{
    log::warning(QStringLiteral("secret store: storing \"%1\" failed").arg(key));
    if (m_onWriteFailure)
        m_onWriteFailure(key);
}

SecretStore& SecretStore::shared()
{
    auto& store = sharedStore();
    if (!store)
        store = openStandard();
    return *store;
}

void SecretStore::setShared(std::unique_ptr<SecretStore> store)
{
    // The previous store is destroyed here, so references obtained from shared() earlier must not
    // be used afterwards; passing null makes the next shared() open the standard store.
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
    // The failure is reported before anything changes, so the old value stays readable.
    if (m_failWrites) {
        reportWriteFailure(key);
        return false;
    }
    m_values[key] = value;
    return true;
}

bool MemorySecretStore::remove(const QString& key)
{
    if (m_failWrites) {
        reportWriteFailure(key);
        return false;
    }
    // Erasing a key that is absent still counts as success.
    m_values.erase(key);
    return true;
}

} // namespace platform
