/*
 * Puts a Veil, a half-black child widget with a spinner in its middle, over a screen's window, and
 * swallows input aimed at that window while the veil exists. The lock filters events both on the
 * window, to keep the veil sized and on top, and on the whole application, to drop input before
 * any view of the window sees it. Hiding, or destroying the lock, removes both filters and deletes
 * the veil.
 */
#include "platform/ui/WindowLock.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace ui {

namespace {

const QColor kVeilColor(0, 0, 0, 128);
const QString kVeilName = QStringLiteral("WindowLockVeil");

// Only these types are swallowed; paint, resize, show and focus events still pass, so the window
// keeps drawing under the veil.
bool isInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

class WindowLock::Veil : public QWidget {
public:
    explicit Veil(Window* window)
        : QWidget(window)
        , m_spinner(new ActivityIndicatorView(ActivityIndicatorView::Style::Large, this))
    {
        // isLocked finds a veil by this name alone, so it works for any lock without reaching it.
        setObjectName(kVeilName);
        setAttribute(Qt::WA_NoMousePropagation);
        m_spinner->setColor(Qt::white);
        follow();
    }

    ActivityIndicatorView* spinner() const { return m_spinner; }

    // Covers the window and stays over everything in it.
    void follow()
    {
        if (!parentWidget())
            return;
        setGeometry(parentWidget()->rect());
        // Centres the spinner; a 375-point-wide window and a 40-point spinner put it at x = 167.
        m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
        // Later children of the window would otherwise be stacked above the veil.
        raise();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), kVeilColor);
    }

private:
    ActivityIndicatorView* m_spinner;
};

WindowLock::Veil* WindowLock::veil() const
{
    return static_cast<Veil*>(m_veil.data());
}

bool WindowLock::isHidden() const
{
    return !m_veil;
}

WindowLock::WindowLock(ViewController* screen)
    : QObject(screen)
    , m_screen(screen)
{
}

WindowLock::~WindowLock()
{
    release();
}

void WindowLock::setHidden(bool hidden)
{
    if (hidden) {
        release();
        return;
    }
    if (m_veil) {
        veil()->follow();
        return;
    }
    Window* window = m_screen ? m_screen->window() : nullptr;
    if (!window)
        return;
    auto* veil = new Veil(window);
    Window::setEscapeAction(veil);   // nothing to cancel, and nothing beneath takes the key
    m_veil = veil;
    veil->show();
    veil->spinner()->startAnimating();
    window->installEventFilter(this);
    qApp->installEventFilter(this);
}

ActivityIndicatorView* WindowLock::activityIndicator() const
{
    return m_veil ? veil()->spinner() : nullptr;
}

bool WindowLock::isLocked(const Window* window)
{
    return window && window->findChild<QWidget*>(kVeilName, Qt::FindDirectChildrenOnly);
}

void WindowLock::release()
{
    // Done before the veil check: the veil may already be gone with its window while the
    // application filter stays installed.
    if (qApp)
        qApp->removeEventFilter(this);
    if (!m_veil)
        return;
    if (QWidget* window = m_veil->parentWidget())
        window->removeEventFilter(this);
    veil()->spinner()->stopAnimating();
    // At once, not later: the window must take input again before anything else runs.
    delete m_veil.data();
}

bool WindowLock::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_veil)
        return false;
    QWidget* window = m_veil->parentWidget();
    // A child added later, such as a presented screen, would cover the veil; the event still goes
    // on to the window.
    if (watched == window && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
        veil()->follow();
        return false;
    }
    if (!isInputEvent(event->type()))
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !window)
        return false;
    // Only the locked window and its descendants, the veil among them, lose input; other windows
    // still take it.
    return widget == window || window->isAncestorOf(widget);
}

} // namespace ui
