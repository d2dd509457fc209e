#pragma once

#include "platform/ui/Transition.h"
#include "platform/ui/ViewController.h"

#include <map>
#include <optional>
#include <vector>

namespace ui {

class ContainerView;
class NavigationBar;

// A stack of screens under a navigation bar. Only the top screen's view is shown; it gets the
// appearances of the stack. Popped and removed screens lose their navigationController() at
// once and are deleted later. An animated change of the top screen slides (Transition): the
// stack, the appearances and the views change at once, only the picture moves.
//
// The bar is translucent by default: screens' views then span the whole window, under the bar,
// and safeAreaInsets() tells where the bar ends. An opaque bar puts the views below it.
class NavigationController : public ViewController {
    Q_OBJECT
public:
    explicit NavigationController(ViewController* root = nullptr, QObject* parent = nullptr);

    // Pushing a screen already in a stack does nothing.
    void push(ViewController* vc, bool animated = true);
    // Pops the top screen unless it is the root; returns it (to be deleted later) or null.
    ViewController* pop(bool animated = true);
    // Pops the screens above `vc` (which must be in the stack).
    void popTo(ViewController* vc, bool animated = true);
    void popToRoot(bool animated = true);
    // Pops `vc` only when it is on top of a stack; false when it is not (or in none).
    static bool popSelf(ViewController* vc, bool animated = true);

    const std::vector<ViewController*>& viewControllers() const { return childViewControllers(); }
    void setViewControllers(const std::vector<ViewController*>& vcs, bool animated = false);
    // Takes the screen at `index` out of the stack (out-of-range: nothing).
    void removeAt(int index);
    ViewController* topViewController() const;

    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    bool isNavigationBarTranslucent() const { return m_barTranslucent; }
    void setNavigationBarTranslucent(bool translucent);
    NavigationBar* navigationBar();

    // True while a screen pushed on this stack asked for the bottom bar to hide.
    bool hidesBottomBar() const;

protected:
    QWidget* loadView() override;
    std::vector<ViewController*> appearanceChildren() const override;

private:
    void setStack(std::vector<ViewController*> stack);
    void setStackAnimated(std::vector<ViewController*> stack, std::optional<Transition::Kind> kind);
    void layoutContent();
    void refreshBar();

    ContainerView* m_content = nullptr;
    NavigationBar* m_bar = nullptr;
    bool m_barHidden = false;
    bool m_barTranslucent = true;
    // hidesBottomBarWhenPushed as read when each screen entered the stack.
    std::map<const ViewController*, bool> m_hidesBarAtPush;
};

} // namespace ui
