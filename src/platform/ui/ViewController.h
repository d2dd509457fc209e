#pragma once

#include "platform/ui/NavigationItem.h"
#include "platform/ui/Touch.h"

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class Button;
class NavigationController;
class TabBarController;
class Window;

enum class PresentationStyle {
    FullScreen,          // covers the window; the presenter disappears until dismissal
    OverCurrentContext,  // over a transparent or dimmed backdrop; the presenter stays visible
};

// A screen: owns a view made on first need, and goes through the phone's lifecycle.
//
// - viewDidLoad runs exactly once, on the first view() call, before any appearance.
// - viewWillAppear / viewDidAppear run on every appearance: becoming the window's root, a push,
//   a pop back to it, the dismissal of a full-screen screen over it, a tab switch to it, and
//   when its container forwards an appearance to it.
// - Containers forward their own appearances to the children they show
//   (appearanceChildren()); a pager overrides that to name only its current page.
//
// Ownership: a screen belongs to its QObject parent. Containers take the screens they hold,
// the window takes its root and every presented screen. Popped, removed, replaced and
// dismissed screens are deleted later (so their pending work dies with them), except a
// dismissed screen that had a QObject parent before present(): it goes back to that parent,
// which lets a caller present the same alert again.
class ViewController : public QObject {
    Q_OBJECT
public:
    explicit ViewController(QObject* parent = nullptr);
    ~ViewController() override;

    // The view, loaded on first access (loadView, then viewDidLoad).
    QWidget* view();
    bool isViewLoaded() const { return m_view != nullptr; }

    QString title() const { return m_title; }
    // Also the navigation item's title, as on the phone.
    void setTitle(const QString& title);
    NavigationItem& navigationItem() { return *m_navigationItem; }
    const NavigationItem& navigationItem() const { return *m_navigationItem; }

    // Read when the screen is pushed: the tab bar hides while it is in the stack.
    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBarWhenPushed; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBarWhenPushed = hides; }

    // Containment. null once the screen has been popped or removed.
    ViewController* parentViewController() const { return m_parentViewController; }
    NavigationController* navigationController() const;
    TabBarController* tabBarController() const;
    // The window the screen is shown in (through its containers and presenters), or null.
    Window* window() const;

    // Modal presentation. A screen inside containers presents from its outermost container,
    // which covers the whole window. Refused (false) when that container already presents a
    // screen, when it is not in a window, when `vc` is already shown somewhere, and for a
    // second alert while one is up. A refused `vc` without a QObject parent is adopted by the
    // presenter (deleted with it), so a caller's pointer to it stays valid meanwhile.
    // Animated, a screen rises from the bottom (an alert appears at once); the completion runs
    // when it has risen. The screen is presented, and has appeared, at once either way.
    bool present(ViewController* vc, bool animated = true, std::function<void()> completion = {},
                 std::optional<PresentationStyle> style = std::nullopt);
    // Dismisses the screen presented by this screen's outermost container (and any presented
    // over it), or else this screen itself when it is presented. The screens are gone at once;
    // animated, the picture falls away and the completion runs when it has; it also runs when
    // there was nothing to dismiss.
    void dismiss(bool animated = true, std::function<void()> completion = {});
    ViewController* presentingViewController() const;
    ViewController* presentedViewController() const;
    PresentationStyle modalPresentationStyle() const { return m_modalPresentationStyle; }
    void setModalPresentationStyle(PresentationStyle style) { m_modalPresentationStyle = style; }

    // The screen's own button that takes the user back, where the navigation bar's back button
    // does not: a bar item in its place, the "返回" of a full-screen screen. Escape presses it
    // while it shows and is enabled.
    void setBackButton(Button* button);
    Button* backButton() const;

    // Child screens: the child's view is placed by the caller, inside this screen's view.
    void addChild(ViewController* child);
    void removeFromParent();
    const std::vector<ViewController*>& childViewControllers() const { return m_children; }

    // Runs the did-appear step again (a scanner resuming after an alert).
    void runAppearAgain() { viewDidAppear(); }
    bool isAppeared() const { return m_appearance == Appearance::Appeared; }

    // Manual appearance control, for containers that forward appearances themselves.
    // Repeated calls in the same direction do nothing.
    void beginAppearing();
    void beginDisappearing();
    void endAppearanceTransition();

    // The safe area of the view: what the status bar, the bars of its containers and the home
    // indicator cover of it.
    QMargins safeAreaInsets() const;
    // Hands the safe area's top and bottom to the screen's main scroll view (the view itself or
    // one that fills it) as its automatic inset adjustment. Runs on every appearance, resize and
    // move of the view; containers call it again when their bars show or hide.
    void adjustScrollViewInsets();

    // The top-most screen: the last screen presented in the key window, then down through the
    // navigation (top screen) and tab (selected tab) containers.
    static ViewController* topMostViewController();
    // The screen whose view this is, or null.
    static ViewController* forView(const QWidget* view);

    // A touch that no control took, on this screen's view. The default passes it on to the
    // screen whose view holds this one.
    virtual void touchesBegan(const Touch& touch);

protected:
    // Makes the view. The default is a plain white view.
    virtual QWidget* loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}
    // After the view has been resized.
    virtual void viewDidLayoutSubviews() {}
    // The children an appearance of this screen is forwarded to. Default: all children.
    virtual std::vector<ViewController*> appearanceChildren() const { return m_children; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class NavigationController;
    friend class TabBarController;
    friend class Window;

    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    ViewController* presentationHost() const;
    void setParentViewController(ViewController* parent);
    // Detaches a screen from the window or presenter it hangs off, hides it and deletes it later.
    static void discard(ViewController* vc);
    // The presented chain above this screen, nearest first.
    std::vector<ViewController*> presentedChain() const;

    QPointer<QWidget> m_view;
    bool m_loadingView = false;
    QString m_title;
    std::unique_ptr<NavigationItem> m_navigationItem;
    bool m_hidesBottomBarWhenPushed = false;
    Appearance m_appearance = Appearance::Disappeared;

    QPointer<ViewController> m_parentViewController;
    std::vector<ViewController*> m_children;

    QPointer<Window> m_window;                 // set on a root or presented screen
    QPointer<ViewController> m_presenting;     // set on a presented screen
    QPointer<ViewController> m_presented;      // set on a presenting screen
    PresentationStyle m_modalPresentationStyle = PresentationStyle::FullScreen;
    PresentationStyle m_shownStyle = PresentationStyle::FullScreen;
    QPointer<QObject> m_ownerBeforePresentation;
    QPointer<Button> m_backButton;
};

} // namespace ui
