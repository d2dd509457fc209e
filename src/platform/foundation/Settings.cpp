/*
 * Builds one process-wide table of string settings from layers that are applied in order. Each
 * later layer overwrites the same keys from earlier ones: first the shipped defaults resource,
 * then the user's JSON file, then the `--set` pairs from the command line. `loadFile` and
 * `applyCommandLine` only add or overwrite entries, so the order of calls decides which layer
 * wins. `loadStandardLayers` clears the table first, so calling it again starts over.
 */
#include "platform/foundation/Settings.h"

#include "platform/foundation/Log.h"

#include <QDir>
#include <QFile>

#include <nlohmann/json.hpp>

// Q_INIT_RESOURCE declares its function in the enclosing namespace, so it is called from here.
static void initFoundationResources()
{
    Q_INIT_RESOURCE(foundation);
}

namespace platform {

namespace {
const QString kDefaultsFile = QStringLiteral(":/settings/defaults.json");
const QString kSetOption = QStringLiteral("--set");
}

Settings& Settings::shared()
{
    // The lambda runs once, on the first call, and C++ makes that initialisation thread-safe. It
    // loads the defaults and the user file but not the command line, which only `applyCommandLine`
    // or `loadStandardLayers` add. The object is never deleted.
    static Settings* settings = [] {
        initFoundationResources();
        auto* made = new Settings;
        made->loadFile(kDefaultsFile);
        made->loadFile(userFilePath());
        return made;
    }();
    return *settings;
}

QString Settings::value(const QString& key, const QString& fallback) const
{
    auto it = m_values.find(key);
    // A stored empty string counts as missing: with {"host": ""}, value("host", "x") gives "x". So
    // `--set host=` blanks a key back to its fallback.
    return it == m_values.end() || it->second.isEmpty() ? fallback : it->second;
}

bool Settings::contains(const QString& key) const
{
    auto it = m_values.find(key);
    return it != m_values.end() && !it->second.isEmpty();
}

void Settings::loadFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        log::warning(QStringLiteral("settings: cannot read %1; ignored").arg(path));
        return;
    }
    const QByteArray bytes = file.readAll();
    const auto parsed = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        log::warning(QStringLiteral("settings: %1 is not a JSON object; ignored").arg(path));
        return;
    }
    // Each string overwrites the same key from an earlier layer; keys this file does not mention
    // keep their earlier values.
    for (const auto& [key, value] : parsed.items()) {
        if (!value.is_string()) {
            log::warning(QStringLiteral("settings: %1 in %2 is not a string; ignored")
                             .arg(QString::fromStdString(key), path));
            continue;
        }
        m_values[QString::fromStdString(key)] = QString::fromStdString(value.get<std::string>());
    }
}

void Settings::applyCommandLine(const QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        QString pair;
        if (argument == kSetOption) {
            if (i + 1 >= arguments.size()) {
                log::warning(QStringLiteral("settings: --set without key=value; ignored"));
                break;
            }
            // Takes the next argument as the pair, so ["--set", "a=b"] uses two slots and the loop
            // goes on after both.
            pair = arguments[++i];
        } else if (argument.startsWith(kSetOption + u'=')) {
            pair = argument.mid(kSetOption.size() + 1);
        } else {
            continue;
        }
        // Splits at the first '=' only: "url=a=b" gives key "url" and value "a=b". An index of 0
        // (empty key) or -1 (no '=') is rejected below.
        const qsizetype equals = pair.indexOf(u'=');
        if (equals <= 0) {
            // The argument itself is not echoed: it may carry a key or an access value.
            log::warning(QStringLiteral("settings: a --set argument is not key=value; ignored"));
            continue;
        }
        set(pair.left(equals), pair.mid(equals + 1));
    }
}

void Settings::set(const QString& key, const QString& value)
{
    m_values[key] = value;
}

void Settings::clear()
{
    m_values.clear();
}

void Settings::loadStandardLayers(const QStringList& arguments)
{
    initFoundationResources();
    clear();
    loadFile(kDefaultsFile);
    loadFile(userFilePath());
    applyCommandLine(arguments);
}

QString Settings::userFilePath()
{
    // The XDG rule itself: QStandardPaths moves config elsewhere in test mode, and the user's
    // file must be the one the documentation names.
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An empty or relative value falls back to the home folder: with XDG_CONFIG_HOME=conf the
    // result is $HOME/.config/oa-client/settings.json.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/oa-client/settings.json");
}

} // namespace platform
