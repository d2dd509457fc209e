#pragma once

#include <QString>

#include <functional>
#include <map>

namespace ui {

class ViewController;

// Screens the snapshot tool can render by name. Code that wants a screen in the tool adds a
// factory here before the tool looks the name up.
class SnapshotRegistry {
public:
    using Factory = std::function<ViewController*()>;

    static std::map<QString, Factory>& screens()
    {
        static std::map<QString, Factory> registry;
        return registry;
    }
    static void add(const QString& name, Factory factory) { screens()[name] = std::move(factory); }
};

} // namespace ui
