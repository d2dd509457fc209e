#pragma once

#include "support/WaitProbes.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <functional>

// Drives a view with mouse events as a finger would: the press goes to the deepest widget
// under the point and every later event of the gesture goes to that same widget (an implicit
// grab), so unhandled events propagate to the parents as they do on screen.
class Finger {
public:
    explicit Finger(QWidget* root) : m_root(root) {}

    void press(QPoint point)
    {
        QWidget* child = m_root->childAt(point);
        m_target = child ? child : m_root.data();
        send(QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
    }
    void move(QPoint point) { send(QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton); }
    void release(QPoint point) { send(QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton); }

    void tap(QPoint point)
    {
        press(point);
        release(point);
    }
    // Moves in small steps, rests (so the release carries no speed) and lifts.
    void drag(QPoint from, QPoint to, int steps = 10)
    {
        press(from);
        for (int i = 1; i <= steps; ++i)
            move(from + (to - from) * i / steps);
        QTest::qWait(150);
        move(to);
        release(to);
    }

private:
    void send(QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        if (!m_target)
            return;
        const QPointF local = m_target->mapFrom(m_root, QPointF(point));
        QMouseEvent event(type, local, m_root->mapToGlobal(QPointF(point)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(m_target, &event);
    }

    QPointer<QWidget> m_root;
    QPointer<QWidget> m_target;
};

inline bool waitFor(const std::function<bool()>& done, int ms = probes::kWaitCeilingMs)
{
    return QTest::qWaitFor(done, ms);
}
