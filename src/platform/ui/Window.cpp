#include "platform/ui/Window.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextInputCore.h"
#include "platform/ui/Transition.h"
#include "platform/ui/ViewController.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace ui {

namespace {
QPointer<Window> g_keyWindow;
bool g_tapsDroppedWhileMoving = false;

// What Escape does on an overlay; a child of the overlay, so it goes with it.
class EscapeAction : public QObject {
public:
    static constexpr const char* name = "escapeAction";
    EscapeAction(QWidget* overlay, std::function<void()> action)
        : QObject(overlay), action(std::move(action))
    {
        setObjectName(QLatin1String(name));
    }
    static EscapeAction* of(const QWidget* overlay)
    {
        return dynamic_cast<EscapeAction*>(
            overlay->findChild<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly));
    }
    std::function<void()> action;
};

// What a view that edits out of the program's sight does with Escape; a child of the view.
class EscapeQuestion : public QObject {
public:
    static constexpr const char* name = "escapeQuestion";
    EscapeQuestion(QWidget* view, std::function<void(Window::EscapeAnswer)> ask)
        : QObject(view), ask(std::move(ask))
    {
        setObjectName(QLatin1String(name));
    }
    static EscapeQuestion* of(const QWidget* view)
    {
        return dynamic_cast<EscapeQuestion*>(
            view->findChild<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly));
    }
    std::function<void(Window::EscapeAnswer)> ask;
};

// How long a page may take to answer before the key is given up: a page that has not answered
// by then may still hold what was typed, so the key is spent and nothing is left; the next
// Escape asks again.
double g_escapeAnswerWait = 1.0;
} // namespace

Window::Window(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Window"));
    setFixedSize(Screen::size());
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    if (!g_keyWindow)
        g_keyWindow = this;
    // Taps and keys are looked at before any view of the window sees them.
    if (qApp)
        qApp->installEventFilter(this);
}

Window::~Window()
{
    // Screens go first, while the window they may ask about still exists.
    std::vector<ViewController*> screens = presentedViewControllers();
    if (m_root)
        screens.insert(screens.begin(), m_root.data());
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
        delete *it;
}

void Window::holdTaps(double seconds)
{
    m_tapsHeldUntil = std::max(m_tapsHeldUntil, platform::Clock::current().now() + seconds);
}

namespace {

// Holds the window's taps once more when the view it watches is first painted, then goes.
class FirstPaintHold : public QObject {
public:
    FirstPaintHold(Window* window, QWidget* view, double seconds)
        : QObject(view), m_window(window), m_seconds(seconds)
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            if (m_window)
                m_window->holdTaps(m_seconds);
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<Window> m_window;
    double m_seconds;
};

} // namespace

void Window::holdTapsUntilSeen(QWidget* view, double seconds)
{
    holdTaps(seconds);
    if (view)
        new FirstPaintHold(this, view, seconds);
}

void Window::setTapsDroppedWhileMoving(bool dropped)
{
    g_tapsDroppedWhileMoving = dropped;
}

bool Window::takesTaps() const
{
    if (!g_tapsDroppedWhileMoving)
        return true;
    return platform::Clock::current().now() >= m_tapsHeldUntil && !Transition::isPlayingIn(this);
}

bool Window::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool tap = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick
        || type == QEvent::TouchBegin;
    const bool escapeKey = (type == QEvent::KeyPress || type == QEvent::KeyRelease)
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    // The moves and the release of a dropped press go with it: a view that acts on the release
    // alone (a sheet's backdrop) must not take the half of a tap.
    const bool rest = type == QEvent::MouseMove || type == QEvent::MouseButtonRelease
        || type == QEvent::TouchUpdate || type == QEvent::TouchEnd;
    if (!tap && !escapeKey && !(rest && m_droppingPress))
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    // Only the user's key, as the window system delivers it: a view may hand a key it had on to
    // its parent, and that is no second press. The web engine hands the page view's parent the
    // keys a page did not use, among them an Escape that closed the page's own list or picker (a
    // window of its own, which had the key); taken here again, it would close the page.
    if (escapeKey && !event->spontaneous())
        return false;
    if (rest) {
        if (type == QEvent::MouseButtonRelease || type == QEvent::TouchEnd)
            m_droppingPress = false;
        return true;
    }
    if (tap) {
        m_droppingPress = !takesTaps();
        return m_droppingPress;
    }
    // The release of a press the window took goes with it: a web page would take a lone release
    // of Escape as the key pressed.
    if (type == QEvent::KeyRelease)
        return std::exchange(m_escapeTaken, false);
    // While a composition is in progress the key is the input method's (it drops what is being
    // composed); a method that lets it through leaves it to the input, and to no one beneath.
    if (auto* composing = dynamic_cast<TextInputCore*>(Responder::current()); composing && composing->hasMarkedText()) {
        m_escapeTaken = false;
        return false;
    }
    m_escapeTaken = escape();
    return m_escapeTaken;
}

void Window::setEscapeAction(QWidget* overlay, std::function<void()> cancel)
{
    if (!overlay)
        return;
    delete EscapeAction::of(overlay);
    new EscapeAction(overlay, std::move(cancel));
}

void Window::setEscapeQuery(QWidget* view, std::function<void(EscapeAnswer)> ask)
{
    if (!view)
        return;
    delete EscapeQuestion::of(view);
    new EscapeQuestion(view, std::move(ask));
}

double Window::escapeAnswerWait()
{
    return g_escapeAnswerWait;
}

void Window::setEscapeAnswerWait(double seconds)
{
    g_escapeAnswerWait = seconds;
}

bool Window::escape(EscapeQuery query)
{
    // A view asked by the last Escape has not answered yet, or its answer has not acted: this
    // key was pressed before the user could see what that one did.
    if (m_escapeAsking || m_escapeGoingOn)
        return true;
    // From the top of the window down (the order of its children is the order they are drawn
    // in): the first shown overlay with an action takes the key; a text being typed in what is
    // on top stops being edited, as when the keyboard goes down, and keeps what was typed; a
    // screen's view ends the search, as it covers whatever was drawn under it.
    Responder* editing = Responder::current();
    QWidget* edited = editing ? editing->responderWidget() : nullptr;
    const QObjectList children = this->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto* view = qobject_cast<QWidget*>(*it);
        if (!view || !view->isVisibleTo(this))
            continue;
        if (EscapeAction* escapeAction = EscapeAction::of(view)) {
            // A copy: the action may close the overlay, and the action with it.
            if (const std::function<void()> action = escapeAction->action)
                action();
            return true;
        }
        if (edited && (view == edited || view->isAncestorOf(edited))) {
            // An input that will not stop (its screen holds it) keeps the key all the same.
            editing->resignFirstResponder();
            return true;
        }
        if (ViewController::forView(view))
            break;
    }
    const std::vector<ViewController*> presented = presentedViewControllers();
    if (!presented.empty()) {
        if (auto* alert = qobject_cast<AlertController*>(presented.back()))
            return alert->cancel();
    }
    ViewController* screen = ViewController::topMostViewController();
    if (query == EscapeQuery::Ask && askFocusedView(screen))
        return true;
    return pressBackButton(screen);
}

bool Window::askFocusedView(ViewController* screen)
{
    // Only the view the keys go to: one the user is not typing in has nothing being edited.
    QWidget* focused = focusWidget();
    if (!screen || !screen->isViewLoaded() || !focused || !focused->isVisibleTo(this)
        || !screen->view()->isAncestorOf(focused))
        return false;
    EscapeQuestion* question = nullptr;
    for (QWidget* view = focused; view && view != screen->view() && !question; view = view->parentWidget())
        question = EscapeQuestion::of(view);
    if (!question || !question->ask)
        return false;

    const quint64 asking = ++m_escapeQueries;
    m_escapeAsking = asking;
    m_escapeScreen = screen;
    m_escapeWait = platform::MainQueue::main().scheduleOnce(
        g_escapeAnswerWait, [this, asking] { escapeAnswered(asking, true); }, this);
    QPointer<Window> self(this);
    // A copy: the view may go while it is asked, and the question with it.
    const std::function<void(EscapeAnswer)> ask = question->ask;
    ask([self, asking](bool taken) {
        if (self)
            self->escapeAnswered(asking, taken);
    });
    return true;
}

void Window::escapeAnswered(quint64 asking, bool taken)
{
    // A repeated answer, or one that came after the wait ran out, finds the asking over.
    if (asking != m_escapeAsking)
        return;
    m_escapeAsking = 0;
    if (m_escapeWait) {
        m_escapeWait->invalidate();
        m_escapeWait.reset();
    }
    QPointer<ViewController> screen = std::exchange(m_escapeScreen, nullptr);
    if (taken)
        return;
    // On a turn of its own: the answer may come from inside the view's teardown, or at once from
    // inside the key's own delivery.
    m_escapeGoingOn = true;
    QMetaObject::invokeMethod(this, [this, screen] {
        m_escapeGoingOn = false;
        // Over another screen, or under an alert that came meanwhile, the key is dropped: the
        // user pressed it at what is no longer there.
        if (screen && ViewController::topMostViewController() == screen)
            escape(EscapeQuery::Skip);
    }, Qt::QueuedConnection);
}

bool Window::pressBackButton(ViewController* screen)
{
    // The screen's own back button (a bar item of its own, a full-screen screen's "返回").
    if (Button* own = screen ? screen->backButton() : nullptr; own && own->isVisibleTo(this) && own->isEnabled()) {
        own->sendActions();
        return true;
    }
    NavigationController* nav = screen ? screen->navigationController() : nullptr;
    if (!nav && screen)
        nav = qobject_cast<NavigationController*>(screen);
    if (!nav || !nav->isViewLoaded())
        return false;
    Button* back = nav->navigationBar()->backButton();
    if (!back || !back->isVisibleTo(this) || !back->isEnabled())
        return false;
    back->sendActions();
    return true;
}

void Window::makeKey()
{
    g_keyWindow = this;
}

void Window::makeKeyAndVisible()
{
    makeKey();
    show();
}

Window* Window::keyWindow()
{
    return g_keyWindow;
}

Window* Window::forWidget(const QWidget* widget)
{
    return widget ? qobject_cast<Window*>(widget->window()) : nullptr;
}

std::vector<ViewController*> Window::presentedViewControllers() const
{
    return m_root ? m_root->presentedChain() : std::vector<ViewController*>{};
}

AlertController* Window::presentedAlert() const
{
    for (ViewController* vc : presentedViewControllers()) {
        if (auto* alert = qobject_cast<AlertController*>(vc))
            return alert;
    }
    return nullptr;
}

void Window::stackOverlay(QWidget* overlay, const QWidget* owner)
{
    if (!overlay || overlay->parentWidget() != this)
        return;
    overlay->raise();
    std::vector<ViewController*> screens = presentedViewControllers();
    if (m_root)
        screens.insert(screens.begin(), m_root.data());
    // The screen the owner is on, then the first full-screen one above it.
    auto on = std::find_if(screens.rbegin(), screens.rend(), [owner](ViewController* vc) {
        return vc->isViewLoaded() && owner && (vc->view() == owner || vc->view()->isAncestorOf(owner));
    });
    if (on == screens.rend())
        return;
    for (auto it = on.base(); it != screens.end(); ++it) {
        if ((*it)->m_shownStyle == PresentationStyle::FullScreen && (*it)->isViewLoaded()) {
            overlay->stackUnder((*it)->view());
            return;
        }
    }
}

void Window::setRootViewController(ViewController* vc)
{
    if (vc == m_root)
        return;
    if (vc) {
        vc->removeFromParent();
        if (ViewController* presenter = vc->m_presenting) {
            // Taken out of an old stack that is about to go: it stays, the stack below goes.
            presenter->m_presented = nullptr;
            vc->m_presenting = nullptr;
        }
    }

    QPointer<ViewController> old = m_root;
    m_root = vc;
    if (old) {
        std::vector<ViewController*> doomed = old->presentedChain();
        doomed.insert(doomed.begin(), old.data());
        for (ViewController* screen : doomed)
            ViewController::discard(screen);
    }
    if (!vc)
        return;
    vc->setParent(this);
    vc->m_window = this;
    placeView(vc->view());
    vc->view()->lower();
    vc->beginAppearing();
    vc->endAppearanceTransition();
}

void Window::placeView(QWidget* view)
{
    if (view->parentWidget() != this)
        view->setParent(this);
    view->setGeometry(rect());
    view->show();
}

void Window::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_root && m_root->isViewLoaded())
        m_root->view()->setGeometry(rect());
    for (ViewController* vc : presentedViewControllers()) {
        if (vc->isViewLoaded())
            vc->view()->setGeometry(rect());
    }
}

void Window::mousePressEvent(QMouseEvent* event)
{
    // A press reaches the window only when no control under it took it.
    event->accept();
    const QPoint position = event->position().toPoint();
    const double now = platform::Clock::current().now();
    const QPoint moved = position - m_lastTapPosition;
    if (m_tapCount > 0 && now - m_lastTapTime <= multiTapInterval
        && moved.manhattanLength() <= multiTapDistance) {
        ++m_tapCount;
    } else {
        m_tapCount = 1;
    }
    m_lastTapTime = now;
    m_lastTapPosition = position;

    QWidget* hit = childAt(position);
    ViewController* target = nullptr;
    for (QWidget* widget = hit; widget && widget != this && !target; widget = widget->parentWidget())
        target = ViewController::forView(widget);
    if (!target)
        return;
    Touch touch;
    touch.windowLocation = position;
    touch.tapCount = m_tapCount;
    touch.view = hit;
    touch.location = touch.locationIn(target->view());
    target->touchesBegan(touch);
}

} // namespace ui
