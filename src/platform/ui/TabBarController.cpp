/*
 * Hosts child screens as tabs. addTab makes each screen a child and records its title and images.
 * loadView builds a content area with a bottom bar of checkable tool buttons, and setSelectedIndex
 * switches which child is shown. Only the selected child gets appearance calls, wrapped around the
 * layout change while this controller is appearing or appeared. layoutContent and updateTabBar
 * rerun on each change to place the bar, show only the selected child, and hide the bar when the
 * selected navigation stack asks for it.
 */
#include "platform/ui/TabBarController.h"

#include "platform/ui/ContainerRoot.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Theme.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>

namespace ui {

TabBarController::TabBarController(QObject* parent) : ViewController(parent) {}

void TabBarController::addTab(ViewController* vc, const QString& title, const QPixmap& image,
                              const QPixmap& selectedImage)
{
    // Refuses null, this controller itself, and any screen that already has a parent controller or
    // a window, so each screen lives in one place only.
    if (!vc || vc == this || vc->parentViewController() || vc->window())
        return;
    addChild(vc);
    m_tabs.push_back(Tab{title, image, selectedImage, {}});
    const int index = int(m_tabs.size()) - 1;
    // Before the view loads there is no bar yet; loadView then makes the buttons for all tabs
    // added so far.
    if (m_bar)
        makeButton(index);
    // Only the tab at the selected index (with m_selected starting at 0, normally the first one
    // added) is laid out now. If this controller is on screen, that tab also gets a complete
    // appearance at once.
    if (index == m_selected) {
        const bool visible = m_appearance == Appearance::Appeared
                             || m_appearance == Appearance::Appearing;
        layoutContent();
        updateTabBar();
        if (visible) {
            vc->beginAppearing();
            vc->endAppearanceTransition();
        }
    }
}

QString TabBarController::tabTitle(int index) const
{
    return index >= 0 && index < int(m_tabs.size()) ? m_tabs[std::size_t(index)].title : QString();
}

ViewController* TabBarController::selectedViewController() const
{
    const auto& tabs = childViewControllers();
    return m_selected >= 0 && m_selected < int(tabs.size()) ? tabs[std::size_t(m_selected)] : nullptr;
}

void TabBarController::setSelectedIndex(int index)
{
    // Reselecting the current tab does nothing, so it gets no disappear and appear pair.
    if (index < 0 || index >= int(childViewControllers().size()) || index == m_selected)
        return;
    const bool visible = m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing;
    ViewController* oldTab = selectedViewController();
    ViewController* newTab = childViewControllers()[std::size_t(index)];
    // Both transitions begin before the switch and end after the layout, so the old tab is
    // disappearing and the new one appearing while the views change.
    if (visible) {
        oldTab->beginDisappearing();
        newTab->beginAppearing();
    }
    m_selected = index;
    layoutContent();
    updateTabBar();
    if (visible) {
        oldTab->endAppearanceTransition();
        newTab->endAppearanceTransition();
    }
}

std::vector<ViewController*> TabBarController::appearanceChildren() const
{
    if (ViewController* selected = selectedViewController())
        return {selected};
    return {};
}

QWidget* TabBarController::tabBar()
{
    view();
    return m_bar;
}

QWidget* TabBarController::loadView()
{
    auto* root = makeContainerRoot();
    m_content = new ContainerView(root);
    m_bar = new QWidget(root);
    m_bar->setObjectName(QStringLiteral("TabBar"));
    m_bar->setAttribute(Qt::WA_StyledBackground);
    m_bar->setStyleSheet(Theme::tabBarStyle());
    auto* layout = new QHBoxLayout(m_bar);
    layout->setContentsMargins(0, 0, 0, Screen::safeAreaInsets().bottom());
    layout->setSpacing(0);
    for (int i = 0; i < int(m_tabs.size()); ++i)
        makeButton(i);
    root->onResize = [this] { layoutContent(); };
    layoutContent();
    updateTabBar();
    return root;
}

void TabBarController::makeButton(int index)
{
    Tab& tab = m_tabs[std::size_t(index)];
    auto* button = new QToolButton(m_bar);
    button->setCheckable(true);
    // Auto-exclusive checkable buttons in one parent act as a radio group, so checking one
    // unchecks the others.
    button->setAutoExclusive(true);
    button->setToolButtonStyle(tab.image.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
    button->setText(tab.title);
    if (!tab.image.isNull()) {
        QIcon icon;
        icon.addPixmap(tab.image, QIcon::Normal, QIcon::Off);
        icon.addPixmap(tab.selectedImage.isNull() ? tab.image : tab.selectedImage, QIcon::Normal, QIcon::On);
        button->setIcon(icon);
        button->setIconSize(QSize(25, 25));
    }
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setChecked(index == m_selected);
    // The index is captured per button. addTab only appends, so the captured index keeps naming
    // the same tab.
    connect(button, &QToolButton::clicked, this, [this, index] { setSelectedIndex(index); });
    m_bar->layout()->addWidget(button);
    tab.button = button;
}

void TabBarController::layoutContent()
{
    if (!m_content)
        return;
    QWidget* root = m_content->parentWidget();
    m_content->setGeometry(root->rect());
    // The bar height is the tab bar height plus the bottom safe-area inset. Because the content
    // spans the whole root, the bar overlaps the bottom of it.
    const int barHeight = Screen::tabBarHeight() + Screen::safeAreaInsets().bottom();
    m_bar->setGeometry(0, root->height() - barHeight, root->width(), barHeight);
    showOnlyChild(childViewControllers(), selectedViewController(), m_content);
    // Raised after showOnlyChild, so the shown child's view cannot cover the bar.
    m_bar->raise();
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs[i].button)
            m_tabs[i].button->setChecked(int(i) == m_selected);
    }
}

void TabBarController::updateTabBar()
{
    auto* nav = qobject_cast<NavigationController*>(selectedViewController());
    // The bar is hidden only while the selected tab is a navigation stack that asks to hide it;
    // any other tab shows the bar.
    m_barHidden = nav && nav->hidesBottomBar();
    if (m_bar)
        m_bar->setVisible(!m_barHidden);
    // The bar's visibility changes the room at the bottom, so the top screen re-adjusts its scroll
    // insets.
    if (nav && nav->topViewController())
        nav->topViewController()->adjustScrollViewInsets();
}

} // namespace ui
