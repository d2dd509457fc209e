#pragma once

#include "platform/foundation/SecretStore.h"

#include <QObject>

#include <map>
#include <memory>
#include <set>

namespace platform {

// The desktop keychain through QtKeychain, whose jobs are asynchronous. All secrets live in one
// keychain entry, so a start reads once and a sign-in writes once: a locked keychain asks the
// user at most once each time. load() reads the entry in the background; the values are served
// from memory after that. Writes change the memory at once; the changes of one turn of the
// event loop go to the keychain together, one write after another, so no caller ever waits in a
// nested event loop for them.
//
// When no keychain answers (no Secret Service), the store keeps the secrets in the owner-only
// file instead, with one warning. A keychain that is there but refuses or leaves the read
// unanswered past the time-out gives nothing for this run, and nothing is written back over
// what it holds. A write the keychain refuses (a cancelled unlock) is reported once; the
// secrets then go to the owner-only file, as when no keychain answers, and the next start
// finds them there.
class KeychainSecretStore final : public SecretStore {
public:
    // `service` names this program's entries in the keychain; `fallbackFile` is the owner-only
    // file used when no keychain answers.
    KeychainSecretStore(QString service, QString fallbackFile);
    ~KeychainSecretStore() override;

    // The service name: the "secrets.keychainService" setting, else "oa-client".
    static QString defaultService();

    void load(std::function<void()> done) override;
    bool isLoaded() const override { return m_state != State::Unloaded && m_state != State::Loading; }
    bool readSucceeded() const override { return m_readSucceeded; }
    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& value) override;
    bool remove(const QString& key) override;
    void flush(int timeoutMs = 5000) override;

    // Whether the secrets are in the keychain (not the owner-only file).
    bool usesKeychain() const { return !m_file; }
    // Keychain jobs started so far (reads and writes): each may ask the user to unlock.
    int jobsStarted() const { return m_jobsStarted; }
    // How long load() waits for the keychain before this run goes on without its secrets.
    void setReadTimeout(int ms) { m_readTimeoutMs = ms; }

private:
    enum class State { Unloaded, Loading, Ready };
    void finishLoad(int error, const QString& text);
    void scheduleSave();
    void save();
    void fallBackToFile(bool announce);

    QString m_service;
    QString m_fallbackPath;
    State m_state = State::Unloaded;
    bool m_readSucceeded = true;
    std::map<QString, QString> m_values;
    std::set<QString> m_changedWhileLoading;
    std::function<void()> m_loaded;
    std::unique_ptr<SecretStore> m_file;
    bool m_savePending = false;
    bool m_saving = false;
    bool m_dirty = false;
    int m_jobsStarted = 0;
    int m_readTimeoutMs = 30000;
    std::unique_ptr<QObject> m_context;   // receives the jobs' signals; gone with the store
};

} // namespace platform
