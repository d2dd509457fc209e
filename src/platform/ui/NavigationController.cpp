/*
 * Keeps a stack of child screens and shows only the top one under a navigation bar. Every change
 * to the stack goes through setStack, which filters the new list, adopts newcomers, brackets the
 * swap of the top screen with appearance calls, lays out the views, refreshes the bar and detaches
 * and later deletes screens that left. The animated entry points go through setStackAnimated,
 * which grabs a picture of the content before the change and hands it to Transition afterwards.
 * layoutContent places the bar and the content area and raises the top view, the running
 * transition and the bar in that order. refreshBar shows the top screen's item with a back title
 * taken from the screen below it.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/ContainerRoot.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

NavigationController::NavigationController(ViewController* root, QObject* parent)
    : ViewController(parent)
{
    // A null root leaves the stack empty; a root is adopted through setStack like any other
    // screen.
    if (root)
        setStack({root});
}

ViewController* NavigationController::topViewController() const
{
    const auto& stack = childViewControllers();
    return stack.empty() ? nullptr : stack.back();
}

void NavigationController::push(ViewController* vc, bool animated)
{
    // Null, this controller, a screen that already has a parent controller and a screen with a
    // window are all turned away without any effect.
    if (!vc || vc == this || vc->parentViewController() || vc->window())
        return;
    std::vector<ViewController*> stack = childViewControllers();
    stack.push_back(vc);
    // An empty optional asks setStackAnimated for no slide.
    setStackAnimated(std::move(stack), animated ? Transition::Kind::Push : std::optional<Transition::Kind>());
}

ViewController* NavigationController::pop(bool animated)
{
    std::vector<ViewController*> stack = childViewControllers();
    // The root is never popped: with fewer than two screens the stack stays as it is and null
    // comes back.
    if (stack.size() < 2)
        return nullptr;
    // The popped screen stays valid until the event loop runs, because setStack only schedules it
    // with deleteLater.
    ViewController* popped = stack.back();
    stack.pop_back();
    setStackAnimated(std::move(stack), animated ? Transition::Kind::Pop : std::optional<Transition::Kind>());
    return popped;
}

void NavigationController::popTo(ViewController* vc, bool animated)
{
    std::vector<ViewController*> stack = childViewControllers();
    auto it = std::find(stack.begin(), stack.end(), vc);
    if (it == stack.end())
        return;
    // Everything after `vc` goes, so `vc` becomes the top; when `vc` is already on top the stack
    // is unchanged and nothing slides.
    stack.erase(it + 1, stack.end());
    setStackAnimated(std::move(stack), animated ? Transition::Kind::Pop : std::optional<Transition::Kind>());
}

void NavigationController::setStackAnimated(std::vector<ViewController*> stack,
                                            std::optional<Transition::Kind> kind)
{
    // Only a change of the shown screen in a stack on screen slides.
    ViewController* oldTop = topViewController();
    // The picture must be grabbed before setStack, because setStack hides every view but the new
    // top's.
    const bool canSlide = kind && m_content && m_content->isVisible() && oldTop && oldTop->isViewLoaded()
                          && !stack.empty() && stack.back() != oldTop;
    const QPixmap before = canSlide ? m_content->grab() : QPixmap();
    setStack(std::move(stack));
    ViewController* newTop = topViewController();
    // The new top must already have a loaded view, since the transition slides the old picture
    // against that widget.
    if (canSlide && newTop && newTop != oldTop && newTop->isViewLoaded())
        Transition::play(m_content, *kind, before, newTop->view());
}

void NavigationController::popToRoot(bool animated)
{
    // The front screen is the root, so this pops everything above it.
    if (!childViewControllers().empty())
        popTo(childViewControllers().front(), animated);
}

bool NavigationController::popSelf(ViewController* vc, bool animated)
{
    NavigationController* nav = vc ? vc->navigationController() : nullptr;
    // Only the current top of its own stack may pop itself; any other position gives false.
    if (!nav || nav->topViewController() != vc)
        return false;
    // pop gives null when `vc` is the root, so a lone root also gives false.
    return nav->pop(animated) != nullptr;
}

void NavigationController::setViewControllers(const std::vector<ViewController*>& vcs, bool animated)
{
    Q_UNUSED(animated);
    setStack(vcs);
}

void NavigationController::removeAt(int index)
{
    std::vector<ViewController*> stack = childViewControllers();
    // For example, with three screens only indexes 0 to 2 act; -1 or 3 leave the stack alone.
    if (index < 0 || index >= int(stack.size()))
        return;
    stack.erase(stack.begin() + index);
    setStack(std::move(stack));
}

void NavigationController::setStack(std::vector<ViewController*> stack)
{
    // No nulls, no repeats, nothing that lives elsewhere as a root or a presented screen.
    std::vector<ViewController*> next;
    for (ViewController* vc : stack) {
        // A repeat keeps only its first place: [a, b, a] becomes [a, b], so `a` stays below `b`.
        if (!vc || vc == this || std::find(next.begin(), next.end(), vc) != next.end())
            continue;
        // A screen that is not ours yet but has a window belongs elsewhere as a root or a
        // presented screen, so it is dropped.
        if (vc->parentViewController() != this && vc->m_window)
            continue;
        next.push_back(vc);
    }

    const std::vector<ViewController*> previous = childViewControllers();
    ViewController* oldTop = topViewController();
    ViewController* newTop = next.empty() ? nullptr : next.back();
    // Appearance calls go to the top only while this controller is appearing or has appeared.
    const bool visible = m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing;
    const bool topChanges = oldTop != newTop;

    // QPointer lets the later loops notice a removed screen that was destroyed during the
    // appearance callbacks.
    std::vector<QPointer<ViewController>> removed;
    for (ViewController* vc : previous) {
        if (std::find(next.begin(), next.end(), vc) == next.end())
            removed.emplace_back(vc);
    }
    for (ViewController* vc : next) {
        // The flag is read once, on adoption, so hidesBottomBar follows the value at push time
        // even if the screen changes it later.
        if (vc->parentViewController() != this) {
            vc->removeFromParent();
            vc->setParentViewController(this);
            m_hidesBarAtPush[vc] = vc->hidesBottomBarWhenPushed();
            // A child destroyed while still in the stack drops its map entry and makes the layout
            // and bar catch up.
            connect(vc, &QObject::destroyed, this, [this](QObject* gone) {
                m_hidesBarAtPush.erase(static_cast<ViewController*>(gone));
                layoutContent();
                refreshBar();
            });
            QPointer<NavigationController> self(this);
            // The weak pointer makes an item change arriving after this controller is gone do
            // nothing.
            vc->navigationItem().onChange = [self] {
                if (self)
                    self->refreshBar();
            };
        }
    }
    // The new stack is stored before the appearance calls, so topViewController already answers
    // with the new top inside them.
    m_children = next;

    // begin calls come before the views are swapped in layoutContent, the matching end calls after
    // it.
    if (visible && topChanges) {
        if (oldTop)
            oldTop->beginDisappearing();
        if (newTop)
            newTop->beginAppearing();
    }
    // Detached at once, so navigationController() of a popped screen is already null when the call
    // returns.
    for (const QPointer<ViewController>& vc : removed) {
        vc->m_parentViewController = nullptr;
        vc->navigationItem().onChange = nullptr;
        m_hidesBarAtPush.erase(vc);
        disconnect(vc, &QObject::destroyed, this, nullptr);
    }
    layoutContent();
    refreshBar();
    if (TabBarController* tabs = tabBarController())
        tabs->updateTabBar();
    if (visible && topChanges) {
        if (oldTop)
            oldTop->endAppearanceTransition();
        if (newTop)
            newTop->endAppearanceTransition();
    }
    // Removed screens are hidden and deleted only later, so a caller may still hold a popped
    // screen for the rest of the current event.
    for (const QPointer<ViewController>& vc : removed) {
        if (!vc)
            continue;
        if (vc->isViewLoaded())
            vc->view()->hide();
        vc->deleteLater();
    }
}

QWidget* NavigationController::loadView()
{
    // Content and bar are siblings under one root; layoutContent keeps the bar above the content
    // by raising it.
    auto* root = makeContainerRoot();
    m_content = new ContainerView(root);
    m_bar = new NavigationBar(root);
    m_bar->setVisible(!m_barHidden);
    // The bar's back button always pops with the slide.
    m_bar->onBack = [this] { pop(true); };
    root->onResize = [this] { layoutContent(); };
    // Only the top view needs resizing; the others are hidden.
    m_content->onResize = [this] {
        if (ViewController* top = topViewController(); top && top->isViewLoaded())
            top->view()->setGeometry(m_content->rect());
    };
    // The stack may have been built before the view: show its top now.
    layoutContent();
    refreshBar();
    return root;
}

void NavigationController::layoutContent()
{
    if (!m_content)
        return;
    QWidget* root = m_content->parentWidget();
    // The bar covers the status-bar strip too, from y 0 down to topBarsHeight().
    const int barBottom = Screen::topBarsHeight();
    m_bar->setGeometry(0, 0, root->width(), barBottom);
    // If topBarsHeight() were 64 and the root 600 high, a translucent or hidden bar leaves the
    // content at y 0 and 600 high, and an opaque shown bar moves it to y 64 and 536 high.
    const bool below = !m_barHidden && !m_barTranslucent;
    m_content->setGeometry(0, below ? barBottom : 0, root->width(),
                           root->height() - (below ? barBottom : 0));
    // Stacking order, from bottom: the top view, any running transition picture over it, then the
    // bar.
    if (QWidget* view = showOnlyChild(childViewControllers(), topViewController(), m_content))
        view->raise();
    if (Transition* transition = Transition::playing(m_content))
        transition->raise();
    m_bar->raise();
    // Insets are adjusted after the geometry above, since they depend on where the content now
    // sits.
    if (ViewController* top = topViewController())
        top->adjustScrollViewInsets();
}

void NavigationController::refreshBar()
{
    if (!m_bar)
        return;
    const auto& stack = childViewControllers();
    ViewController* top = topViewController();
    QString backTitle;
    // backItemTitle wins whenever it is non-null, even when empty; otherwise a non-empty title of
    // the screen below, otherwise the fixed default title.
    if (stack.size() >= 2) {
        const NavigationItem& below = stack[stack.size() - 2]->navigationItem();
        backTitle = !below.backItemTitle().isNull() ? below.backItemTitle()
                    : !below.title().isEmpty()      ? below.title()
                                                    : QStringLiteral("返回");
    }
    // An empty stack gives the bar a null item.
    m_bar->display(top ? &top->navigationItem() : nullptr, backTitle);
}

std::vector<ViewController*> NavigationController::appearanceChildren() const
{
    // Only the top screen takes part in appearance forwarding; screens below get none.
    if (ViewController* top = topViewController())
        return {top};
    return {};
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    Q_UNUSED(animated);
    m_barHidden = hidden;
    if (m_bar)
        m_bar->setVisible(!hidden);
    layoutContent();
}

void NavigationController::setNavigationBarTranslucent(bool translucent)
{
    m_barTranslucent = translucent;
    layoutContent();
}

NavigationBar* NavigationController::navigationBar()
{
    // Calling view() loads the view first, so the bar exists before it is returned.
    view();
    return m_bar;
}

bool NavigationController::hidesBottomBar() const
{
    const auto& stack = childViewControllers();
    // Starting at 1 skips the root, whose flag never hides the bar; any pushed screen whose flag
    // was true at push time makes the answer true.
    for (std::size_t i = 1; i < stack.size(); ++i) {
        auto it = m_hidesBarAtPush.find(stack[i]);
        if (it != m_hidesBarAtPush.end() && it->second)
            return true;
    }
    return false;
}

} // namespace ui
