/*
 * Builds a form kind's home screen from a FormPagerSetup: a PagingView that holds the lists under
 * a tab strip, plus an optional right bar button. setup.makeLists creates the lists lazily and the
 * result is cached. viewDidLoad hands the lists and titles to the paging view, in a frame below
 * the status and navigation bars. A tap on the button runs the setup's action. The default,
 * fillIn, either asks for a kind or opens a form directly, and openNewForm instantiates the
 * storyboard screen, sets create mode and the formmain, then pushes the screen.
 */
#include "app/formlist/FormPagerViewController.h"

#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/formlist/FormType.h"
#include "app/widgets/paging/PagingLayout.h"
#include "platform/ui/ScrollView.h"
#include "app/widgets/paging/PagingTitleView.h"
#include "app/widgets/paging/PagingView.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Theme.h"

#include <QVariant>

namespace app {

PagerButton PagerButton::fillIn()
{
    // The action receives the pager by reference, so one PagerButton value can serve any pager.
    return {QStringLiteral("填单"), [](FormPagerViewController& pager) { pager.fillIn(); }};
}

FormPagerViewController::FormPagerViewController(FormPagerSetup setup, QObject* parent)
    : ui::ViewController(parent)
    , m_setup(std::move(setup))
{
}

FormPagerViewController::~FormPagerViewController() = default;

std::shared_ptr<PagingLayout> FormPagerViewController::pagerLayout()
{
    // The pagers' ten style values, given to the paging kit's own settings.
    auto layout = std::make_shared<PagingLayout>();
    layout->isAverage = false;                       // 1: the title row scrolls sideways
    layout->isNeedScale = true;                      // 2: the selected title is enlarged
    layout->titleSelectColor = colors::black;        // 3
    layout->titleColor = colors::plainGray;          // 4
    layout->titleMargin = 10;                        // 5: between two titles
    layout->lrMargin = 20;                           // 6: the row's inset
    layout->isHiddenSlider = false;                  // 7: the underline shows
    layout->bottomLineColor = colors::theme;         // 8
    layout->bottomLineHeight = 2;                    // 9
    layout->pageBottomLineColor = colors::plainGray; // 10: the hairline under the row
    return layout;
}

const std::vector<ui::ViewController*>& FormPagerViewController::viewControllers()
{
    // The lists are built on the first call; if makeLists returns an empty vector, it runs again
    // on the next call.
    if (m_viewControllers.empty() && m_setup.makeLists)
        m_viewControllers = m_setup.makeLists();
    return m_viewControllers;
}

ui::Button* FormPagerViewController::rightBarButton()
{
    // The button is created on the first call only; a setup without rightButton returns null every
    // time.
    if (!m_rightBarButton && m_setup.rightButton) {
        m_rightBarButton = new ui::Button(nullptr, ui::Button::Type::Custom);
        m_rightBarButton->resize(50, 30);
        m_rightBarButton->setTitle(m_setup.rightButton->title);
        // A custom button's default title is white, which the light bar would hide: the bar's
        // tint, as its own items have.
        m_rightBarButton->setTitleColor(ui::Theme::tintColor());
        m_rightBarButton->addTarget(this, &FormPagerViewController::rightBarButtonClick);
    }
    return m_rightBarButton;
}

void FormPagerViewController::viewDidLoad()
{
    setTitle(m_setup.title);
    navigationItem().setBackItemTitle(QStringLiteral("返回"));
    view()->setAutoFillBackground(true);
    // The page view makes each list a child screen when its page is first reached.
    viewControllers();
    // For example, a status bar of 20 and a navigation bar of 44 give top=64; without a navigation
    // controller, only the status bar is skipped.
    const double top = ui::Screen::statusBarHeight() + (navigationController() ? ui::Screen::navigationBarHeight() : 0);
    const QRectF frame(0, top, screenWidth(), screenHeight() - top);
    // The lists passed in are the ones built by the viewControllers() call just above.
    m_pagingView = new PagingView(frame, this, m_viewControllers, m_setup.titles, pagerLayout(), nullptr, view());
    m_pagingView->setGeometry(frame.toRect());
    if (ui::Button* button = rightBarButton())
        navigationItem().setRightItem(button);
}

std::vector<ui::ViewController*> FormPagerViewController::appearanceChildren() const
{
    // Before the view loads there is no paging view, so the base's children are used; afterwards
    // the paging view decides which of them appear.
    if (!m_pagingView)
        return ViewController::appearanceChildren();
    return m_pagingView->appearanceChildren(ViewController::appearanceChildren());
}

void FormPagerViewController::selectTab(int index)
{
    if (m_pagingView)
        m_pagingView->scrollToIndexWithIndex(index);
}

int FormPagerViewController::selectedTab() const
{
    // Reports tab 0 until the view has loaded.
    return m_pagingView ? m_pagingView->shownPageIndex() : 0;
}

void FormPagerViewController::rightBarButtonClick()
{
    // Does nothing when the setup has no button or the button's action is empty.
    if (m_setup.rightButton && m_setup.rightButton->action)
        m_setup.rightButton->action(*this);
}

void FormPagerViewController::fillIn()
{
    // With two kinds and a sheet title, the sheet lists both and then 取消; with two kinds and no
    // title, fillIn opens only the first.
    if (m_setup.kinds.empty())
        openNewForm(std::nullopt);
    else if (!m_setup.sheetTitle.isEmpty())
        chooseFormKind();
    else
        openNewForm(m_setup.kinds.front().formmain);
}

void FormPagerViewController::chooseFormKind()
{
    auto* sheet = new ui::AlertController(m_setup.sheetTitle, QString(), ui::AlertController::Style::ActionSheet);
    for (const FormKindChoice& kind : m_setup.kinds) {
        // The formmain is copied so each action lambda holds its own value rather than a reference
        // into m_setup.kinds.
        const QString formmain = kind.formmain;
        sheet->addAction(kind.title, ui::AlertController::ActionStyle::Default,
                         platform::bound(this, [this, formmain] { openNewForm(formmain); }));
    }
    sheet->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Cancel);
    present(sheet);
}

void FormPagerViewController::openNewForm(const std::optional<QString>& formmain)
{
    ui::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    // A missing identifier is logged and nothing is pushed.
    ui::ViewController* screen = mainStoryboard().instantiate(m_setup.formScreen);
    if (!screen) {
        platform::log::warning(QStringLiteral("no form screen registered as \"%1\"").arg(m_setup.formScreen));
        return;
    }
    if (m_setup.setsFormBackTitle)
        screen->navigationItem().setBackItemTitle(QStringLiteral("返回"));
    // A screen that is not a FormScreen is pushed without create mode or a formmain.
    if (auto* form = dynamic_cast<FormScreen*>(screen)) {
        form->setFormType(FormType::create);
        if (formmain)
            form->setFormmain(*formmain);
    }
    navigation->push(screen, true);
}

} // namespace app
