#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

struct Notification {
    QString name;
    QVariant object;        // a string, a map, or nothing
    QVariantMap userInfo;
};

// Process-wide, synchronous notifications on the posting thread. Each registration is its own
// delivery (registering twice delivers twice). Removing an observer for a name removes all its
// registrations for that name; a removal during a post cancels the deliveries of that post still
// pending for the removed registrations. An observer's registrations go when it is destroyed.
class NotificationCenter {
public:
    static NotificationCenter& defaultCenter();

    void addObserver(QObject* observer, const QString& name,
                     std::function<void(const Notification&)> handler);
    // An empty name removes every registration of the observer.
    void removeObserver(QObject* observer, const QString& name = {});
    void post(const QString& name, const QVariant& object = {}, const QVariantMap& userInfo = {});

    std::size_t observerCount(const QString& name) const;

private:
    struct Registration;
    void unregister(const std::shared_ptr<Registration>& registration);
    std::vector<std::shared_ptr<Registration>> m_registrations;
};

} // namespace platform
