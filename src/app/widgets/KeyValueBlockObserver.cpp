/*
 * Watches one property of a QObject and hands each change, with the value before it, to a
 * std::function. A declared property is followed through its notify signal into valueChanged(),
 * and an undeclared one through an event filter that catches dynamic-property-change events. The
 * observer becomes a child of the observed object, which is how associateObserverBlockArray()
 * finds it again.
 */
#include "app/widgets/KeyValueBlockObserver.h"

#include <QDynamicPropertyChangeEvent>
#include <QMetaProperty>

namespace app {

KeyValueBlockObserver::KeyValueBlockObserver(QObject* observed, const QString& keyPath, Block block)
    : QObject(observed), m_beObserver(observed), m_keyPath(keyPath), m_observationBlock(std::move(block))
{
    if (!observed)
        return;
    const QByteArray name = keyPath.toUtf8();
    // Seeded now so that the first change reports the value at construction as its old value.
    m_lastValue = observed->property(name.constData());
    const QMetaObject* meta = observed->metaObject();
    const int index = meta->indexOfProperty(name.constData());
    if (index >= 0) {
        const QMetaProperty property = meta->property(index);
        if (property.hasNotifySignal()) {
            const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("valueChanged()"));
            m_observing = bool(connect(observed, property.notifySignal(), this, slot));
        }
        // A declared property without a notify signal is not watched, and isObserving() stays
        // false.
        return;
    }
    // Not declared: a dynamic property, whose changes arrive as events.
    observed->installEventFilter(this);
    m_observing = true;
}

KeyValueBlockObserver::~KeyValueBlockObserver()
{
    // This runs only while the observed object lives, because the guarded pointer is null once it
    // is gone.
    if (m_beObserver)
        m_beObserver->removeEventFilter(this);
    m_observationBlock = nullptr;
}

void KeyValueBlockObserver::valueChanged()
{
    if (!m_beObserver || !m_observationBlock)
        return;
    const QVariant newValue = m_beObserver->property(m_keyPath.toUtf8().constData());
    const QVariant oldValue = std::exchange(m_lastValue, newValue);
    m_observationBlock(m_beObserver, oldValue, newValue);
}

bool KeyValueBlockObserver::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_beObserver && event->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == m_keyPath.toUtf8())
        valueChanged();
    // Returning false lets the event go on to the object and to any other filters.
    return false;
}

KeyValueBlockObserver* observeKeyPath(QObject* object, const QString& keyPath, KeyValueBlockObserver::Block block)
{
    if (!object)
        return nullptr;
    return new KeyValueBlockObserver(object, keyPath, std::move(block));
}

QList<KeyValueBlockObserver*> associateObserverBlockArray(QObject* object)
{
    if (!object)
        return {};
    return object->findChildren<KeyValueBlockObserver*>(Qt::FindDirectChildrenOnly);
}

} // namespace app
