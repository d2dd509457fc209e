#pragma once

#include <QString>

#include <functional>
#include <map>

namespace ui {

class ViewController;

// Screens by identifier: each identifier names a factory that makes a new screen.
class Storyboard {
public:
    using Factory = std::function<ViewController*()>;

    // The program's storyboard ("Main").
    static Storyboard& main();

    // Registers (or replaces) the factory of an identifier.
    void registerScreen(const QString& identifier, Factory factory);
    bool contains(const QString& identifier) const;

    // A new screen, or null for an unknown identifier. The caller owns it.
    ViewController* instantiate(const QString& identifier) const;
    // A new screen of class T, or null when the identifier is unknown or makes another class.
    template <class T>
    T* instantiate(const QString& identifier) const
    {
        ViewController* vc = instantiate(identifier);
        T* typed = dynamic_cast<T*>(vc);
        if (!typed)
            deleteScreen(vc);
        return typed;
    }

private:
    static void deleteScreen(ViewController* vc);
    std::map<QString, Factory> m_factories;
};

} // namespace ui
