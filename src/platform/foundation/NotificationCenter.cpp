#include "platform/foundation/NotificationCenter.h"

#include "platform/foundation/Log.h"

#include <QPointer>

#include <algorithm>

namespace platform {

struct NotificationCenter::Registration {
    QObject* observer = nullptr; // identity only; `alive` tells whether it may be called
    QPointer<QObject> alive;
    QString name;
    std::function<void(const Notification&)> handler;
    bool active = true;
    QMetaObject::Connection onDestroyed;
};

NotificationCenter& NotificationCenter::defaultCenter()
{
    // Never destroyed: observers may go away during process exit.
    static auto* center = new NotificationCenter;
    return *center;
}

void NotificationCenter::addObserver(QObject* observer, const QString& name,
                                     std::function<void(const Notification&)> handler)
{
    if (!observer || !handler) {
        log::warning(QStringLiteral("notification centre: registration for %1 without observer or handler ignored")
                         .arg(name));
        return;
    }
    auto registration = std::make_shared<Registration>();
    registration->observer = observer;
    registration->alive = observer;
    registration->name = name;
    registration->handler = std::move(handler);
    std::weak_ptr<Registration> weak = registration;
    registration->onDestroyed = QObject::connect(observer, &QObject::destroyed, [this, weak] {
        if (auto strong = weak.lock())
            unregister(strong);
    });
    m_registrations.push_back(std::move(registration));
}

void NotificationCenter::unregister(const std::shared_ptr<Registration>& registration)
{
    registration->active = false;
    QObject::disconnect(registration->onDestroyed);
    std::erase(m_registrations, registration);
}

void NotificationCenter::removeObserver(QObject* observer, const QString& name)
{
    if (!observer)
        return;
    std::vector<std::shared_ptr<Registration>> removed;
    for (const auto& registration : m_registrations)
        if (registration->observer == observer && (name.isEmpty() || registration->name == name))
            removed.push_back(registration);
    for (const auto& registration : removed)
        unregister(registration);
}

void NotificationCenter::post(const QString& name, const QVariant& object, const QVariantMap& userInfo)
{
    const Notification notification{name, object, userInfo};
    // Deliver to the registrations present when the post began; one removed by an earlier
    // handler of this post is skipped, one added by a handler waits for the next post.
    std::vector<std::shared_ptr<Registration>> targets;
    for (const auto& registration : m_registrations)
        if (registration->name == name)
            targets.push_back(registration);
    for (const auto& registration : targets) {
        if (!registration->active || !registration->alive)
            continue;
        // `targets` keeps the registration, and so its handler, alive even if the handler
        // removes it.
        registration->handler(notification);
    }
}

std::size_t NotificationCenter::observerCount(const QString& name) const
{
    return static_cast<std::size_t>(std::count_if(
        m_registrations.begin(), m_registrations.end(), [&name](const auto& registration) {
            return registration->name == name && registration->active && registration->alive;
        }));
}

} // namespace platform
