#pragma once

#include "platform/foundation/SecretStore.h"

namespace platform {

// The desktop keychain through QtKeychain. Its jobs are asynchronous; each call waits for its
// job on a local event loop with a time cap, so callers see the same synchronous interface as
// the file store.
class KeychainSecretStore final : public SecretStore {
public:
    // True when a keychain answers a probe read within `timeoutMs`.
    static bool probe(int timeoutMs = 2000);

    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& value) override;
    bool remove(const QString& key) override;
};

} // namespace platform
