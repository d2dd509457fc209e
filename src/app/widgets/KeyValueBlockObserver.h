#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

namespace app {

// Delivers changes of one property of an object to a block: a declared property with a
// change signal, or a dynamic property. The observer lives as long as the observed object
// (it is its child) and stops when either goes.
class KeyValueBlockObserver : public QObject {
    Q_OBJECT
public:
    using Block = std::function<void(QObject* observed, const QVariant& oldValue, const QVariant& newValue)>;

    KeyValueBlockObserver(QObject* observed, const QString& keyPath, Block block);
    ~KeyValueBlockObserver() override;

    QObject* beObserver() const { return m_beObserver; }
    QString keyPath() const { return m_keyPath; }
    bool isObserving() const { return m_observing; }

private slots:
    void valueChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QObject> m_beObserver;
    QString m_keyPath;
    Block m_observationBlock;
    QVariant m_lastValue;
    bool m_observing = false;
};

// Starts observing `keyPath` of `object` with `block`; null when the object is null.
KeyValueBlockObserver* observeKeyPath(QObject* object, const QString& keyPath, KeyValueBlockObserver::Block block);
// The observers made for `object`, in the order made.
QList<KeyValueBlockObserver*> associateObserverBlockArray(QObject* object);

} // namespace app
