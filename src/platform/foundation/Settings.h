#pragma once

#include <QString>
#include <QStringList>

#include <map>

namespace platform {

// Deployment values (server hosts, the lock server's access value, padlock constants), never
// written in code. Three layers, later over earlier: the defaults file shipped with the program
// (":/settings/defaults.json"), the user's file ($XDG_CONFIG_HOME/oa-client/settings.json), and
// the command line ("--set key=value", repeatable).
class Settings {
public:
    static Settings& shared();

    // An empty value means "not configured": the defaults file lists such keys with "" until a
    // deployment fills them in, so they give the fallback and are not contained.
    QString value(const QString& key, const QString& fallback = {}) const;
    bool contains(const QString& key) const;

    // A flat JSON object of strings. A missing file is a no-op; a malformed one is ignored with a
    // warning, and an entry that is not a string is skipped with a warning.
    void loadFile(const QString& path);
    // "--set key=value" and "--set=key=value"; other arguments are left alone.
    void applyCommandLine(const QStringList& arguments);
    void set(const QString& key, const QString& value);
    void clear();
    // Loads the three layers in order.
    void loadStandardLayers(const QStringList& arguments);

    static QString userFilePath();

private:
    std::map<QString, QString> m_values;
};

} // namespace platform
