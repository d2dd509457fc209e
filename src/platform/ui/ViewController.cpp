/*
 * Implements the screen object. Its view is made on first need and tagged with a property, so any
 * widget can be traced back to its screen. Screens form a parent/child containment tree, and a
 * modal chain hangs off the outermost container through the m_presenting/m_presented links.
 * present and dismiss change those links, the window's widgets and the appearance state all at
 * once, and only then hand a picture to a Transition. Appearance runs as a begin step and an end
 * step, each forwarded to appearanceChildren. Repeated steps in the same direction are ignored, so
 * several screens can be paired without doubled callbacks.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/ScrollView.h"

#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Window.h"

#include <QEvent>

#include <algorithm>

namespace ui {

namespace {
// The dynamic property that view() sets on each loaded view and that forView reads back.
constexpr const char* kScreenProperty = "ui.viewController";
} // namespace

ViewController::ViewController(QObject* parent)
    : QObject(parent), m_navigationItem(std::make_unique<NavigationItem>())
{
}

// Children are only unlinked here. setParentViewController made them QObject children, so
// QObject's own teardown deletes them.
ViewController::~ViewController()
{
    // Whatever this screen presents would be left stranded in the window.
    for (ViewController* vc : presentedChain())
        discard(vc);
    for (ViewController* child : m_children)
        child->m_parentViewController = nullptr;
    if (ViewController* parent = m_parentViewController) {
        auto& siblings = parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_navigationItem.reset();
    // The view belongs to whatever widget it was placed in, not to this object, so it is deleted
    // explicitly. If the view is already gone, the QPointer is null and this does nothing.
    delete m_view.data();
}

QWidget* ViewController::view()
{
    // m_loadingView stops recursion: a loadView override that calls view() gets null instead of
    // loading again.
    if (m_view || m_loadingView)
        return m_view;
    m_loadingView = true;
    QWidget* view = loadView();
    m_loadingView = false;
    // A null from an override falls back to the plain default view, so every later call returns a
    // real widget.
    if (!view)
        view = ViewController::loadView();
    m_view = view;
    // The view is tagged and filtered before viewDidLoad, so forView and the inset handling
    // already work inside it.
    view->setProperty(kScreenProperty, QVariant::fromValue<QObject*>(this));
    view->installEventFilter(this);
    viewDidLoad();
    return m_view;
}

QWidget* ViewController::loadView()
{
    auto* view = new QWidget;
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, Qt::white);
    view->setPalette(palette);
    view->resize(Screen::size());
    return view;
}

bool ViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Events are only observed: the base result (false) lets the view still receive them.
    if (watched == m_view && event->type() == QEvent::Resize) {
        adjustScrollViewInsets();
        viewDidLayoutSubviews();
    } else if (watched == m_view && (event->type() == QEvent::Move || event->type() == QEvent::Show)) {
        adjustScrollViewInsets();
    }
    return QObject::eventFilter(watched, event);
}

void ViewController::adjustScrollViewInsets()
{
    // Insets depend on where the view sits in a window, so a screen outside any window is skipped.
    if (!m_view || !window())
        return;
    const QMargins safe = safeAreaInsets();
    // Only the top and bottom are handed on; the sides stay zero.
    const QMarginsF covered(0, safe.top(), 0, safe.bottom());
    // The screen's main scroll view: its view itself, or a scroll view that fills the view.
    if (auto* main = qobject_cast<ScrollView*>(m_view.data())) {
        main->setSafeAreaInset(covered);
        return;
    }
    for (QObject* child : m_view->children()) {
        auto* scroll = qobject_cast<ScrollView*>(child);
        // Only a shown scroll view that exactly fills the view counts. For example, one placed at
        // y=44 under a header keeps its own insets.
        if (scroll && !scroll->isHidden() && scroll->geometry() == m_view->rect())
            scroll->setSafeAreaInset(covered);
    }
}

void ViewController::setTitle(const QString& title)
{
    m_title = title;
    m_navigationItem->setTitle(title);
}

NavigationController* ViewController::navigationController() const
{
    // The nearest navigation container up the chain wins when containers are nested.
    for (ViewController* vc = m_parentViewController; vc; vc = vc->m_parentViewController) {
        if (auto* nav = qobject_cast<NavigationController*>(vc))
            return nav;
    }
    return nullptr;
}

TabBarController* ViewController::tabBarController() const
{
    for (ViewController* vc = m_parentViewController; vc; vc = vc->m_parentViewController) {
        if (auto* tabs = qobject_cast<TabBarController*>(vc))
            return tabs;
    }
    return nullptr;
}

ViewController* ViewController::presentationHost() const
{
    // Presentation links are kept on the outermost container, so present and dismiss from any
    // child act on the whole window's stack.
    auto* vc = const_cast<ViewController*>(this);
    while (vc->m_parentViewController)
        vc = vc->m_parentViewController;
    return vc;
}

Window* ViewController::window() const
{
    return presentationHost()->m_window;
}

std::vector<ViewController*> ViewController::presentedChain() const
{
    std::vector<ViewController*> chain;
    // Ordered nearest first: if the root presents A and A presents B, the root's chain is [A, B].
    for (ViewController* vc = m_presented; vc; vc = vc->m_presented)
        chain.push_back(vc);
    return chain;
}

ViewController* ViewController::presentingViewController() const
{
    return presentationHost()->m_presenting;
}

ViewController* ViewController::presentedViewController() const
{
    return presentationHost()->m_presented;
}

bool ViewController::present(ViewController* vc, bool animated, std::function<void()> completion,
                             std::optional<PresentationStyle> style)
{
    if (!vc || vc == this)
        return false;
    ViewController* host = presentationHost();
    Window* window = host->m_window;
    // A screen counts as shown when it is presented, contained, or a window's root.
    const bool alreadyShown = vc->m_presenting || vc->m_parentViewController || vc->m_window;
    const bool secondAlert = window && qobject_cast<AlertController*>(vc) && window->presentedAlert();
    // vc == host stops a child from presenting its own outermost container.
    if (!window || host->m_presented || alreadyShown || secondAlert || vc == host) {
        if (!vc->parent())
            vc->setParent(host);
        return false;
    }

    // An alert always leaves its presenter visible behind it.
    vc->m_shownStyle = qobject_cast<AlertController*>(vc) ? PresentationStyle::OverCurrentContext
                                                          : style.value_or(vc->m_modalPresentationStyle);
    // Alerts appear at once; a screen rises from the bottom.
    const bool rises = animated && window->isVisible() && !qobject_cast<AlertController*>(vc);
    // The window is grabbed before the new view is placed, so the picture shows the presenter as
    // it was.
    const QPixmap before = rises ? window->grab() : QPixmap();
    // Remembered so dismiss can hand the screen back to this owner instead of deleting it.
    vc->m_ownerBeforePresentation = vc->parent();
    vc->setParent(window);
    host->m_presented = vc;
    vc->m_presenting = host;
    vc->m_window = window;
    // placeView makes the view a full-size child of the window; raise puts it above the
    // presenter's view.
    window->placeView(vc->view());
    vc->view()->raise();
    // What is told in a toast stays above an alert or a sheet.
    Toast::arrange(window);

    // Only a full-screen presentation makes the presenter disappear. Its begin comes before the
    // new screen's begin, and both ends run before the completion. Over the current context, the
    // presenter stays Appeared and gets no callbacks.
    const bool covers = vc->m_shownStyle == PresentationStyle::FullScreen;
    if (covers)
        host->beginDisappearing();
    vc->beginAppearing();
    if (covers)
        host->endAppearanceTransition();
    vc->endAppearanceTransition();
    // An alert or a sheet rises over the presenter: the click that brought it (a double-click's
    // second half) must not land on it, whether or not it rises with an animation.
    if (window->isVisible() && !covers)
        window->holdTapsUntilSeen(vc->view(), Transition::duration);
    // The m_view check covers a view deleted during the appearance callbacks.
    if (rises && vc->m_view)
        Transition::play(window, Transition::Kind::Present, before, vc->m_view, std::move(completion));
    else if (completion)
        completion();
    return true;
}

void ViewController::dismiss(bool animated, std::function<void()> completion)
{
    ViewController* host = presentationHost();
    // If the host presents something, that screen is dismissed; otherwise the host itself, if it
    // is presented. For example, with an alert over the root, both root.dismiss() and
    // alert.dismiss() target the alert.
    ViewController* target = host->m_presented ? host->m_presented.data()
                             : host->m_presenting ? host : nullptr;
    QPointer<Window> window;
    QPixmap before;
    QPointer<QWidget> revealed;
    if (target) {
        ViewController* presenter = target->m_presenting;
        // A screen falls away; alerts go at once.
        window = target->m_window;
        if (animated && window && window->isVisible() && target->m_view && presenter
            && !qobject_cast<AlertController*>(target)) {
            // The leaving view is grabbed before it is hidden below.
            before = target->m_view->grab();
            revealed = presenter->view();
        }
        // gone holds the target and everything presented above it. The QPointers let later loops
        // notice screens deleted by callbacks.
        std::vector<QPointer<ViewController>> gone{target};
        for (ViewController* vc : target->presentedChain())
            gone.emplace_back(vc);

        // Disappearing runs from the top-most screen down to the target.
        for (auto it = gone.rbegin(); it != gone.rend(); ++it)
            (*it)->beginDisappearing();
        // A no-op unless a full-screen presentation had covered the presenter.
        if (presenter)
            presenter->beginAppearing();
        for (const QPointer<ViewController>& vc : gone) {
            vc->m_presenting = nullptr;
            vc->m_presented = nullptr;
            vc->m_window = nullptr;
            if (vc->m_view)
                vc->m_view->hide();
        }
        // The presenter is not in gone, so its link to the target is cleared separately.
        if (presenter)
            presenter->m_presented = nullptr;
        for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
            if (*it)
                (*it)->endAppearanceTransition();
        }
        if (presenter)
            presenter->endAppearanceTransition();

        // A screen with an owner from before present() goes back to that owner, with its view
        // taken out of the window. Any other screen is deleted later, so its pending work dies
        // with it.
        for (const QPointer<ViewController>& vc : gone) {
            if (!vc)
                continue;
            if (QObject* owner = vc->m_ownerBeforePresentation) {
                vc->setParent(owner);
                if (vc->m_view)
                    vc->m_view->setParent(nullptr);
            } else {
                vc->deleteLater();
            }
        }
    }
    // The animation needs the grabbed picture, a window that still exists, and the presenter's
    // view still alive after the callbacks.
    if (!before.isNull() && window && revealed) {
        Transition::play(window, Transition::Kind::Dismiss, before, revealed, std::move(completion));
        return;
    }
    // Also when nothing was shown (a refused progress alert), so a flow waiting on the
    // dismissal goes on.
    if (completion)
        completion();
}

void ViewController::discard(ViewController* vc)
{
    if (!vc)
        return;
    // Only the links are cut; no appearance callbacks run for the discarded screen.
    if (ViewController* presenter = vc->m_presenting)
        presenter->m_presented = nullptr;
    vc->m_presenting = nullptr;
    vc->m_window = nullptr;
    if (vc->m_view)
        vc->m_view->hide();
    vc->deleteLater();
}

void ViewController::setParentViewController(ViewController* parent)
{
    if (m_parentViewController == parent)
        return;
    if (ViewController* old = m_parentViewController) {
        auto& siblings = old->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_parentViewController = parent;
    // Clearing the parent leaves the QObject parent unchanged, so a removed screen is still owned
    // by its old container.
    if (parent) {
        parent->m_children.push_back(this);
        setParent(parent);
    }
}

void ViewController::addChild(ViewController* child)
{
    // Null, self and re-adding are ignored. Any other container is left first, taking the view out
    // of that container's view.
    if (!child || child == this || child->m_parentViewController == this)
        return;
    child->removeFromParent();
    child->setParentViewController(this);
}

void ViewController::removeFromParent()
{
    if (!m_parentViewController)
        return;
    // Take the view out of the parent's view too, or it would linger there.
    if (m_view && m_parentViewController->m_view && m_view->parentWidget()
        && m_parentViewController->m_view->isAncestorOf(m_view)) {
        m_view->hide();
        m_view->setParent(nullptr);
    }
    setParentViewController(nullptr);
}

void ViewController::beginAppearing()
{
    // Starting from Disappearing is allowed and turns the transition around.
    if (m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing)
        return;
    // Loading the view first guarantees that viewDidLoad precedes viewWillAppear.
    view();
    m_appearance = Appearance::Appearing;
    // Insets are set before viewWillAppear, so the subclass sees the final safe area.
    adjustScrollViewInsets();
    viewWillAppear();
    for (ViewController* child : appearanceChildren())
        child->beginAppearing();
}

void ViewController::beginDisappearing()
{
    if (m_appearance == Appearance::Disappeared || m_appearance == Appearance::Disappearing)
        return;
    m_appearance = Appearance::Disappearing;
    viewWillDisappear();
    for (ViewController* child : appearanceChildren())
        child->beginDisappearing();
}

void ViewController::endAppearanceTransition()
{
    // The end step completes whichever direction began. From a settled state it returns without
    // callbacks, so a stray end call is harmless.
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear();
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear();
    } else {
        return;
    }
    // The lifecycle step may have changed the containment: ask again.
    QPointer<ViewController> self(this);
    const std::vector<ViewController*> children = appearanceChildren();
    for (const QPointer<ViewController>& child :
         std::vector<QPointer<ViewController>>(children.begin(), children.end())) {
        // A callback may delete this screen or a child. The snapshot of QPointers skips any child
        // already gone and stops if this screen is gone.
        if (!self)
            return;
        if (child)
            child->endAppearanceTransition();
    }
}

QMargins ViewController::safeAreaInsets() const
{
    const QMargins hardware = Screen::safeAreaInsets();
    int top = hardware.top();
    // bottom is the y where covered space begins. For example, with a screen height of 800, a home
    // indicator of 34 and a tab bar of 49, it is 717.
    int bottom = Screen::height() - hardware.bottom();
    if (auto* nav = navigationController(); nav && !nav->isNavigationBarHidden())
        top = Screen::topBarsHeight();
    if (auto* tabs = tabBarController(); tabs && !tabs->isTabBarHidden())
        bottom -= Screen::tabBarHeight();
    QRect frame = Screen::bounds();
    // A view that is its own top-level window is taken as covering the whole screen.
    if (m_view && m_view->window() != m_view)
        frame = QRect(m_view->mapTo(m_view->window(), QPoint(0, 0)), m_view->size());
    // The bars are clipped to the view's frame. With bottom 717, a view reaching y=799 gets
    // 800-717=83; one ending at y=699 gets max(0, 700-717)=0.
    return QMargins(0, std::max(0, top - frame.top()), 0, std::max(0, frame.bottom() + 1 - bottom));
}

void ViewController::setBackButton(Button* button)
{
    m_backButton = button;
}

Button* ViewController::backButton() const
{
    return m_backButton;
}

ViewController* ViewController::topMostViewController()
{
    Window* window = Window::keyWindow();
    if (!window || !window->rootViewController())
        return nullptr;
    ViewController* vc = window->rootViewController();
    for (;;) {
        // A presented screen is checked first at each step. For example, tabs, then the selected
        // tab's navigation, then its top screen.
        if (vc->m_presented)
            vc = vc->m_presented;
        else if (auto* nav = qobject_cast<NavigationController*>(vc); nav && nav->topViewController())
            vc = nav->topViewController();
        else if (auto* tabs = qobject_cast<TabBarController*>(vc); tabs && tabs->selectedViewController())
            vc = tabs->selectedViewController();
        else
            return vc;
    }
}

ViewController* ViewController::forView(const QWidget* view)
{
    if (!view)
        return nullptr;
    // A missing property yields a null QObject, which the cast returns as null.
    return qobject_cast<ViewController*>(view->property(kScreenProperty).value<QObject*>());
}

void ViewController::touchesBegan(const Touch& touch)
{
    if (!m_view)
        return;
    // Only the first ancestor that is a screen's view is called, with the location mapped into
    // that view. That screen's own touchesBegan carries the touch further up. With no such
    // ancestor, the touch is dropped.
    for (QWidget* widget = m_view->parentWidget(); widget; widget = widget->parentWidget()) {
        if (ViewController* next = forView(widget)) {
            Touch passed = touch;
            passed.location = touch.locationIn(next->view());
            next->touchesBegan(passed);
            return;
        }
    }
}

} // namespace ui
