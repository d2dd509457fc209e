/*
 * Tests the screen lifecycle and presentation, using the fixture's log of "name:step" entries. It
 * covers loading once, the order of appearance steps, full-screen and over-context presentation
 * with transitions driven by a manual clock, and the refusal of a second presentation from a
 * presenter that already has one. It also covers replacing the window root with deferred deletion
 * of the old screens, children that follow their parent's appearances, and repeating only the
 * did-appear step.
 */
#include "ScreenFixture.h"

#include "platform/ui/Transition.h"
#include "support/ManualClock.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

#include <QPointer>

using ui::PresentationStyle;
using ui::ViewController;

TEST_F(ScreenTest, RootLoadsOnceAndAppearsAfterLoad)
{
    LoggingScreen* root = screen("A");
    root->view();
    // Calling `view()` twice before the screen is in a window loads it only once, and the log
    // shows a single "A:load".
    root->view();
    window->setRootViewController(root);
    EXPECT_EQ(takeLog(), (QStringList{"A:load", "A:willAppear", "A:didAppear"}));
    EXPECT_TRUE(root->isAppeared());
    EXPECT_EQ(root->view()->geometry(), window->rect());
    // Setting the root lays out its view at least once.
    EXPECT_GE(root->layouts, 1);
}

TEST_F(ScreenTest, FullScreenPresentationHidesPresenterUntilDismissed)
{
    ManualClock clock;
    LoggingScreen* root = screen("A");
    window->setRootViewController(root);
    takeLog();

    LoggingScreen* modal = screen("M");
    bool presented = false;
    // The modal screen is in place at once, but the completion waits until the rising transition
    // ends.
    ASSERT_TRUE(root->present(modal, true, [&] { presented = true; }));
    // The screen is in place at once; the completion waits for the rise to end.
    EXPECT_FALSE(presented);
    // Advancing by one transition duration finishes the transition and runs the completion.
    clock.advance(ui::Transition::duration);
    EXPECT_TRUE(presented);
    EXPECT_EQ(ui::Transition::playing(window.get()), nullptr);
    // M loads before any appearance step, and the steps then interleave: both "will" steps come
    // before both "did" steps.
    EXPECT_EQ(takeLog(), (QStringList{"M:load", "A:willDisappear", "M:willAppear", "A:didDisappear",
                                      "M:didAppear"}));
    EXPECT_EQ(root->presentedViewController(), modal);
    EXPECT_EQ(modal->presentingViewController(), root);
    EXPECT_EQ(modal->view()->geometry(), window->rect());

    // Watches the modal screen so the test can see it deleted after dismissal once events are
    // flushed.
    QPointer<ViewController> gone(modal);
    bool dismissed = false;
    modal->dismiss(true, [&] { dismissed = true; });
    EXPECT_FALSE(dismissed);
    clock.advance(ui::Transition::duration);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(takeLog(), (QStringList{"M:willDisappear", "A:willAppear", "M:didDisappear", "A:didAppear"}));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    probes::flushEvents();
    EXPECT_TRUE(gone.isNull());
}

TEST_F(ScreenTest, OverContextPresentationLeavesPresenterAppeared)
{
    LoggingScreen* root = screen("A");
    window->setRootViewController(root);
    takeLog();
    LoggingScreen* sheet = screen("S");
    // Over-context presentation leaves the presenter showing, so A logs no disappear or appear
    // steps.
    sheet->setModalPresentationStyle(PresentationStyle::OverCurrentContext);
    ASSERT_TRUE(root->present(sheet));
    // Dismissing from the presenter takes down the screen it presented.
    root->dismiss();
    EXPECT_EQ(takeLog(), (QStringList{"S:load", "S:willAppear", "S:didAppear", "S:willDisappear",
                                      "S:didDisappear"}));
    EXPECT_TRUE(root->isAppeared());
}

TEST_F(ScreenTest, PresentationFromAPresentingHostIsRefused)
{
    auto* nav = new ui::NavigationController(screen("A"));
    window->setRootViewController(nav);
    ViewController* inner = nav->topViewController();
    LoggingScreen* first = screen("M1");
    // A screen inside a stack presents from the stack, over the whole window.
    ASSERT_TRUE(inner->present(first));
    // A screen inside a stack presents through its navigation controller, which is recorded as the
    // presenter.
    EXPECT_EQ(first->presentingViewController(), nav);
    EXPECT_EQ(inner->presentedViewController(), first);

    LoggingScreen* second = screen("M2");
    QPointer<ViewController> refused(second);
    // Both the inner screen and the stack are refused while the stack already presents `first`.
    EXPECT_FALSE(inner->present(second));
    EXPECT_FALSE(nav->present(second));
    EXPECT_EQ(nav->presentedViewController(), first);
    // The refused screen is kept by the presenter, so the caller's pointer stays good.
    probes::flushEvents();
    ASSERT_FALSE(refused.isNull());
    // The refused screen is reparented to the navigation controller and its view is never loaded.
    EXPECT_EQ(second->parent(), nav);
    EXPECT_FALSE(second->isViewLoaded());

    // The presented screen itself may present: the stack of presented screens grows.
    EXPECT_TRUE(first->present(screen("M3")));
    EXPECT_EQ(window->presentedViewControllers().size(), 2u);
}

TEST_F(ScreenTest, ScreenOutsideAnyWindowCannotPresent)
{
    LoggingScreen* loose = screen("L");
    // A screen that is not in a window cannot present.
    EXPECT_FALSE(loose->present(screen("M")));
    bool completed = false;
    // Its `dismiss` still runs the completion.
    loose->dismiss(true, [&] { completed = true; });
    EXPECT_TRUE(completed);
    // No window owns this screen, so the test frees it.
    delete loose;
}

TEST_F(ScreenTest, ReplacingTheRootDeletesTheOldStackLater)
{
    LoggingScreen* old = screen("A");
    window->setRootViewController(old);
    LoggingScreen* modal = screen("M");
    old->present(modal);
    QPointer<ViewController> oldRoot(old), oldModal(modal);

    LoggingScreen* next = screen("B");
    // Replacing the root clears every presented screen and shows the new root. The old screens are
    // deleted only on the event flush below.
    window->setRootViewController(next);
    EXPECT_EQ(window->rootViewController(), next);
    EXPECT_TRUE(window->presentedViewControllers().empty());
    EXPECT_TRUE(next->isAppeared());
    probes::flushEvents();
    EXPECT_TRUE(oldRoot.isNull());
    EXPECT_TRUE(oldModal.isNull());
    EXPECT_EQ(probes::topScreen(), next);
}

TEST_F(ScreenTest, ChildrenGetTheParentsAppearancesAndLeaveWithIt)
{
    LoggingScreen* parent = screen("P");
    LoggingScreen* child = screen("C");
    parent->addChild(child);
    // The child's view has to sit inside the parent's view. `takeLog` then drops the load entries
    // from both `view()` calls.
    child->view()->setParent(parent->view());
    takeLog();
    window->setRootViewController(parent);
    // Each step goes to the parent first and then to the child.
    EXPECT_EQ(takeLog(), (QStringList{"P:willAppear", "C:willAppear", "P:didAppear", "C:didAppear"}));
    EXPECT_EQ(child->parentViewController(), parent);

    child->removeFromParent();
    EXPECT_EQ(child->parentViewController(), nullptr);
    EXPECT_TRUE(parent->childViewControllers().empty());
    // Once removed from its parent, the child is no longer freed with it, so the test deletes it.
    delete child;
}

TEST_F(ScreenTest, RunAppearAgainRepeatsOnlyTheDidAppearStep)
{
    LoggingScreen* root = screen("A");
    window->setRootViewController(root);
    takeLog();
    // The log shows only "A:didAppear", with no will-appear step.
    root->runAppearAgain();
    EXPECT_EQ(takeLog(), QStringList{"A:didAppear"});
}
