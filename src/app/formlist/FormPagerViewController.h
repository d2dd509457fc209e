#pragma once

#include "platform/ui/ViewController.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {
class Button;
}

namespace app {

class FormPagerViewController;
class PagingLayout;
class PagingView;

// The pager's right bar button: its title and what a tap does.
struct PagerButton {
    QString title;
    std::function<void(FormPagerViewController&)> action;

    // "填单": opens the kind's form screen in create mode (see FormPagerViewController::fillIn).
    static PagerButton fillIn();
};

// A kind of form the "填单" button can open: the sheet's action title and the `formmain`
// handed to the form screen.
struct FormKindChoice {
    QString title;
    QString formmain;
};

// What one pager shows and opens.
struct FormPagerSetup {
    QString title;                                         // the navigation title ("请假单")
    QStringList titles;                                    // the tab titles, formListTitles()
    std::function<std::vector<ui::ViewController*>()> makeLists;  // the lists, tab order
    // The right bar button; none when absent.
    std::optional<PagerButton> rightButton = PagerButton::fillIn();
    // What "填单" opens: the form screen's storyboard identifier, and the variants of a kind with
    // more than one form. With a sheet title it asks which variant to fill in (the choices in
    // order, then "取消"); without, it opens the first. A kind with a single form gives no
    // variants: its form screen opens with no `formmain` handed to it.
    QString formScreen;
    QString sheetTitle;
    std::vector<FormKindChoice> kinds;
    // Also set the pushed form screen's own back title to "返回".
    bool setsFormBackTitle = false;
};

// The home screen of a form kind: its lists as pages under a row of tab titles, and a right
// bar button, by default "填单", which opens the kind's form screen in create mode. Other
// pagers over record lists give the button another title and action, or none.
//
// Only the page shown appears with the pager, and switching tabs makes the new page appear:
// the lists that load on every appearance load again on each switch to them.
class FormPagerViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit FormPagerViewController(FormPagerSetup setup, QObject* parent = nullptr);
    ~FormPagerViewController() override;

    // The one look of every pager's tab strip.
    static std::shared_ptr<PagingLayout> pagerLayout();

    const std::vector<ui::ViewController*>& viewControllers();
    const QStringList& titles() const { return m_setup.titles; }
    // The right bar button; null for a pager without one.
    ui::Button* rightBarButton();
    PagingView* pagingView() const { return m_pagingView; }
    // Selects a tab as a tap on its title does (once the view has loaded).
    void selectTab(int index);
    int selectedTab() const;

    void rightBarButtonClick();
    // "填单": asks for the variant, or opens the kind's only form.
    void fillIn();
    void chooseFormKind();
    // Opens the form screen in create mode, with this `formmain` unless absent. Nothing opens
    // without a navigation controller; a form screen missing from the storyboard is logged.
    void openNewForm(const std::optional<QString>& formmain);

protected:
    void viewDidLoad() override;
    std::vector<ui::ViewController*> appearanceChildren() const override;

private:
    FormPagerSetup m_setup;
    std::vector<ui::ViewController*> m_viewControllers;
    ui::Button* m_rightBarButton = nullptr;
    PagingView* m_pagingView = nullptr;
};

} // namespace app
