#pragma once

#include "platform/ui/ViewController.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace ui {
class Button;
}

namespace app {

class PagingLayout;
class PagingView;

// A kind of form the "填单" button can open: the sheet's action title and the `formmain`
// handed to the form screen.
struct FormKindChoice {
    QString title;
    QString formmain;
};

// What one kind's pager shows and opens.
struct FormPagerSetup {
    QString title;                                         // the navigation title ("请假单")
    QStringList titles;                                    // the tab titles, formListTitles()
    std::function<std::vector<ui::ViewController*>()> makeLists;  // the four lists, tab order
    QString formScreen;                                    // the form screen's storyboard identifier
    // With a sheet title, "填单" asks which kind to fill in (the choices in order, then "取消");
    // without, it opens the first choice at once.
    QString sheetTitle;
    std::vector<FormKindChoice> kinds;
    // Also set the pushed form screen's own back title to "返回".
    bool setsFormBackTitle = false;
};

// The home screen of a form kind: its four lists as pages under a row of tab titles, and a
// "填单" button that opens the kind's form screen in create mode.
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
    ui::Button* rightBarButton();
    PagingView* pagingView() const { return m_pagingView; }
    // Selects a tab as a tap on its title does (once the view has loaded).
    void selectTab(int index);
    int selectedTab() const;

    void rightBarButtonClick();
    void chooseFormKind();
    // Opens the form screen in create mode with this `formmain`; nothing without a navigation
    // controller or a registered form screen.
    void openNewForm(const QString& formmain);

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
