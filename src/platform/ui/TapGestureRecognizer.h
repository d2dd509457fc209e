#pragma once

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

namespace ui {

// A tap anywhere on a view runs the action. It does not take the touch away from what is
// under it: rows and other widgets still get their clicks. A tap that lands on a button is the
// button's alone, as on the phone. It can carry a payload to the handler.
class TapGestureRecognizer : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(TapGestureRecognizer&)>;

    // Attaches to `view`, which owns the recogniser.
    TapGestureRecognizer(QWidget* view, Action action);
    ~TapGestureRecognizer() override;

    QWidget* view() const { return m_view; }
    QPoint location() const { return m_location; }     // in the view, of the last tap
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    QVariant payload() const { return m_payload; }
    void setPayload(const QVariant& payload) { m_payload = payload; }
    QList<QPointer<QWidget>> views() const { return m_views; }
    void setViews(const QList<QPointer<QWidget>>& views) { m_views = views; }

    // Runs the action as a tap at `location` would (tests).
    void fire(const QPoint& location = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_view;
    Action m_action;
    bool m_enabled = true;
    bool m_tracking = false;
    QPoint m_pressGlobal;
    quint64 m_lastTimestamp = 0;
    QEvent::Type m_lastType = QEvent::None;
    QPoint m_lastGlobal;
    QPoint m_location;
    QVariant m_payload;
    QList<QPointer<QWidget>> m_views;
};

} // namespace ui
