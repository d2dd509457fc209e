/*
 * Finds and loads named shared-library modules and resolves entry points in them, using one
 * process-wide registry guarded by a mutex. folders() joins the configured folders with two
 * derived from the program's own folder. entry() searches those folders in order for
 * "oa-<name>.so", loads the first match and keeps it, then resolves the symbol. A failure is
 * logged, copied to the optional error string and cached nowhere, so the next call searches again.
 */
#include "platform/foundation/Plugin.h"

#include "platform/foundation/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>

#include <map>
#include <memory>

#ifndef OA_PLUGIN_INSTALL_DIR
// Taken relative to the program's folder and cleaned: a program in /opt/app/bin gives
// /opt/app/lib/oa-client/plugins.
#define OA_PLUGIN_INSTALL_DIR "../lib/oa-client/plugins"
#endif

namespace platform {

namespace {

struct Registry {
    QMutex mutex;
    QStringList folders;
    // Loaded modules, never unloaded: objects they made may outlive any one caller.
    std::map<QString, std::unique_ptr<QLibrary>> loaded;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

QString fileName(const QString& name)
{
    return QStringLiteral("oa-%1.so").arg(name);
}

} // namespace

QStringList Plugin::folders()
{
    Registry& r = registry();
    QStringList result;
    {
        QMutexLocker lock(&r.mutex);
        // Only the configured list is copied under the lock; the program-derived folders are
        // computed after it is released.
        result = r.folders;
    }
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (!programFolder.isEmpty()) {
        result << QDir(programFolder).filePath(QStringLiteral("plugins"))
               << QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(OA_PLUGIN_INSTALL_DIR)));
    }
    return result;
}

void Plugin::setFolders(const QStringList& folders)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    r.folders = folders;
}

QFunctionPointer Plugin::entry(const QString& name, const char* symbol, QString* error)
{
    Registry& r = registry();
    // folders() takes the same mutex itself, so it is called before the lock is taken here.
    const QStringList searched = folders();
    QMutexLocker lock(&r.mutex);
    auto found = r.loaded.find(name);
    if (found == r.loaded.end()) {
        QString path;
        for (const QString& folder : searched) {
            const QString candidate = QDir(folder).filePath(fileName(name));
            // Only existence is checked: the first file found is the one loaded, and if it fails
            // to load, later folders are not tried.
            if (QFileInfo::exists(candidate)) {
                path = candidate;
                break;
            }
        }
        QString why;
        if (path.isEmpty()) {
            why = QStringLiteral("%1 not found in %2").arg(fileName(name), searched.join(QStringLiteral(", ")));
        } else {
            auto library = std::make_unique<QLibrary>(path);
            if (library->load())
                found = r.loaded.emplace(name, std::move(library)).first;
            else
                why = library->errorString();
        }
        if (found == r.loaded.end()) {
            // Released first so that logging does not run while the registry lock is held.
            lock.unlock();
            log::warning(QStringLiteral("module %1 could not be loaded: %2").arg(name, why));
            if (error)
                *error = why;
            return nullptr;
        }
    }
    // A missing symbol leaves the module loaded and registered; only the lookup fails.
    QFunctionPointer function = found->second->resolve(symbol);
    if (!function) {
        const QString why = found->second->errorString();
        lock.unlock();
        log::warning(QStringLiteral("module %1 has no %2: %3").arg(name, QString::fromLatin1(symbol), why));
        if (error)
            *error = why;
    }
    return function;
}

} // namespace platform
