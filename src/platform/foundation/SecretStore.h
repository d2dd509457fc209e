#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace platform {

// Where secrets (the session token, the password) live instead of the plain session file: the
// desktop keychain where one answers, otherwise a file readable by the owner only.
//
// No call of a store ever runs the event loop inside its caller (a reply handler filling the
// session must not see other events run in its middle): the keychain store reads its secrets
// once, in the background, when load() is called, and writes in the background. A write that
// fails is logged by key (never by value) and reported to the write-failure handler.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    // Reads what the store holds, then runs `done` (on the main thread, once). Until then the
    // store reads as empty. Stores that read synchronously are loaded from the start.
    virtual void load(std::function<void()> done) { if (done) done(); }
    virtual bool isLoaded() const { return true; }
    // False after a load whose read did not come through (a locked keychain left unanswered or
    // refused): what the store holds is unknown, so nothing must be written back on its account.
    virtual bool readSucceeded() const { return true; }
    virtual std::optional<QString> read(const QString& key) = 0;
    // True when the value is stored or on its way there (a background write reports failure
    // through the handler).
    virtual bool write(const QString& key, const QString& value) = 0;
    virtual bool remove(const QString& key) = 0;
    // Waits, up to `timeoutMs`, until background writes are done. For the end of the program
    // and for tests; never from inside a caller's work.
    virtual void flush(int timeoutMs = 5000) { (void)timeoutMs; }

    using WriteFailureHandler = std::function<void(const QString& key)>;
    void setWriteFailureHandler(WriteFailureHandler handler) { m_onWriteFailure = std::move(handler); }

    static SecretStore& shared();
    // Replaces the shared store (tests install a MemorySecretStore).
    static void setShared(std::unique_ptr<SecretStore> store);
    // The store a start-up picks: the keychain, which falls back by itself to the owner-only
    // file in `fileFolder` (default: the app's data folder), with one warning, when no keychain
    // answers. It reads nothing until load().
    static std::unique_ptr<SecretStore> openStandard(const QString& fileFolder = {});

protected:
    void reportWriteFailure(const QString& key);

private:
    WriteFailureHandler m_onWriteFailure;
};

class MemorySecretStore final : public SecretStore {
public:
    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& value) override;
    bool remove(const QString& key) override;
    // Tests: writes and removals fail from now on, as a locked keychain's would.
    void setFailWrites(bool fail) { m_failWrites = fail; }
private:
    std::map<QString, QString> m_values;
    bool m_failWrites = false;
};

// A JSON file created with mode 0600 in the app's private data folder.
class FileSecretStore final : public SecretStore {
public:
    explicit FileSecretStore(QString path);
    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& value) override;
    bool remove(const QString& key) override;
    QString path() const { return m_path; }
private:
    QString m_path;
};

} // namespace platform
