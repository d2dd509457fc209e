#include "platform/ui/TapGestureRecognizer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>

namespace ui {

namespace {

// Movement beyond this between press and release makes a drag, not a tap.
constexpr int kTapSlop = 10;

bool isInsideButton(QWidget* widget, QWidget* view)
{
    for (QWidget* w = widget; w && w != view; w = w->parentWidget()) {
        if (qobject_cast<QAbstractButton*>(w))
            return true;
    }
    return false;
}

} // namespace

TapGestureRecognizer::TapGestureRecognizer(QWidget* view, Action action)
    : QObject(view)
    , m_view(view)
    , m_action(std::move(action))
{
    // Clicks go to the deepest widget under the mouse, so the recogniser watches them all and
    // keeps those that land inside its view.
    qApp->installEventFilter(this);
}

TapGestureRecognizer::~TapGestureRecognizer()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void TapGestureRecognizer::fire(const QPoint& location)
{
    m_location = location;
    if (m_action)
        m_action(*this);
}

bool TapGestureRecognizer::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !m_view || !m_enabled || !m_view->isVisible())
        return false;
    if (widget != m_view && !m_view->isAncestorOf(widget))
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QPoint global = mouse->globalPosition().toPoint();

    // An ignored click travels up to the parents and passes this filter once per widget; only
    // its first appearance (the deepest widget) counts.
    const quint64 timestamp = mouse->timestamp();
    if (timestamp == m_lastTimestamp && type == m_lastType && global == m_lastGlobal)
        return false;
    m_lastTimestamp = timestamp;
    m_lastType = type;
    m_lastGlobal = global;

    if (type == QEvent::MouseButtonPress) {
        m_tracking = !isInsideButton(widget, m_view);
        m_pressGlobal = global;
        return false;
    }
    if (!m_tracking)
        return false;
    m_tracking = false;
    if ((global - m_pressGlobal).manhattanLength() > kTapSlop)
        return false;
    const QPoint local = m_view->mapFromGlobal(global);
    if (!m_view->rect().contains(local))
        return false;
    // After the widget under the tap has had its click.
    QPointer<TapGestureRecognizer> self(this);
    QMetaObject::invokeMethod(this, [self, local] {
        if (self && self->m_view)
            self->fire(local);
    }, Qt::QueuedConnection);
    return false;
}

} // namespace ui
