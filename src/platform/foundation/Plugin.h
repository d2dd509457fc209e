#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace platform {

// The program's heavy pieces (the web engine, the camera, the code reader, the Bluetooth adapter)
// live in modules of their own, loaded when a screen first needs one: starting the program then
// maps only the libraries its first screens use. A module "name" is the file "oa-name.so" in one
// of `folders()`; it is loaded once and stays loaded for the life of the process.
class Plugin {
public:
    // The entry point `symbol` of module `name`, or null with `error` (when given) set to why it
    // could not be had. A failure is logged once per module; a later call tries again.
    static QFunctionPointer entry(const QString& name, const char* symbol, QString* error = nullptr);

    // Typed form: `entry<Api*()>("web", "oaWebEngine")`.
    template <typename Function>
    static Function* entryAs(const QString& name, const char* symbol, QString* error = nullptr)
    {
        return reinterpret_cast<Function*>(entry(name, symbol, error));
    }

    // The interface `Api` that module `name`'s entry point `symbol` makes when given `argument`
    // (a log function, say): made once and kept for the life of the process, and safe to ask for
    // from any thread. Null while the module cannot be had; the next call tries again.
    template <class Api, class Argument>
    static Api* api(const QString& name, const char* symbol, Argument argument)
    {
        static std::atomic<Api*> made{nullptr};
        if (Api* api = made.load(std::memory_order_acquire))
            return api;
        auto* make = entryAs<Api*(Argument)>(name, symbol);
        if (!make)
            return nullptr;
        Api* api = make(argument);
        made.store(api, std::memory_order_release);
        return api;
    }

    // Where modules are looked for, in order: the folders set below, then "plugins" beside the
    // program, then the installed folder (lib/oa-client/plugins beside the program's bin).
    static QStringList folders();
    // Tests and benchmarks point at the build's module folder; an empty list restores the default.
    static void setFolders(const QStringList& folders);
};

} // namespace platform
