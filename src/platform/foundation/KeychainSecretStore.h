#pragma once

#include "platform/foundation/SecretStore.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <map>

namespace platform {

// The desktop keychain through QtKeychain, whose jobs are asynchronous. A key is read from the
// keychain once, the first time it is asked for (at start-up, when the session is restored),
// and served from memory after that; writes and removals change the memory at once and go to
// the keychain one after another in the background, so no caller ever waits in a nested event
// loop for them. A background failure is logged by key and reported (see SecretStore).
class KeychainSecretStore final : public SecretStore {
public:
    // `service` names this program's entries in the keychain.
    explicit KeychainSecretStore(QString service = QStringLiteral("oa-client"));
    ~KeychainSecretStore() override;

    // True when a keychain answers a probe read within `timeoutMs` (start-up only: it waits).
    static bool probe(int timeoutMs = 2000);

    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& value) override;
    bool remove(const QString& key) override;
    void flush(int timeoutMs = 5000) override;

private:
    struct Change {
        QString key;
        std::optional<QString> value;   // nothing: remove
    };
    void enqueue(Change change);
    void startNext();

    QString m_service;
    std::map<QString, std::optional<QString>> m_cache;
    std::deque<Change> m_queue;
    bool m_running = false;
    QObject m_context;   // receives the jobs' signals; gone with the store
};

} // namespace platform
