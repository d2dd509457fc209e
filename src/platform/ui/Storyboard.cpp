/*
 * Keeps one process-wide map from identifier to factory. instantiate calls the factory on each
 * request, so every call returns a new screen.
 */
#include "platform/ui/Storyboard.h"

#include "platform/ui/ViewController.h"

namespace ui {

Storyboard& Storyboard::main()
{
    static Storyboard storyboard;
    return storyboard;
}

void Storyboard::registerScreen(const QString& identifier, Factory factory)
{
    // An empty factory unregisters the identifier rather than storing an entry that could not be
    // called.
    if (factory)
        m_factories[identifier] = std::move(factory);
    else
        m_factories.erase(identifier);
}

bool Storyboard::contains(const QString& identifier) const
{
    return m_factories.count(identifier) != 0;
}

ViewController* Storyboard::instantiate(const QString& identifier) const
{
    auto it = m_factories.find(identifier);
    return it == m_factories.end() ? nullptr : it->second();
}

void Storyboard::deleteScreen(ViewController* vc)
{
    delete vc;
}

} // namespace ui
