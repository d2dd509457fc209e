#pragma once

#include <QString>

#include <map>
#include <memory>
#include <optional>

namespace platform {

// Where secrets (the session token, the password) live instead of the plain defaults file: the
// desktop keychain where one answers, otherwise a file readable by the owner only.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual std::optional<QString> read(const QString& key) = 0;
    virtual bool write(const QString& key, const QString& value) = 0;
    virtual bool remove(const QString& key) = 0;

    static SecretStore& shared();
    // Replaces the shared store (tests install a MemorySecretStore).
    static void setShared(std::unique_ptr<SecretStore> store);
};

class MemorySecretStore final : public SecretStore {
public:
    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& value) override;
    bool remove(const QString& key) override;
private:
    std::map<QString, QString> m_values;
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
