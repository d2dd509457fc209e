#pragma once

#include "platform/ui/ViewController.h"

#include <QPixmap>
#include <QPointer>

#include <vector>

class QToolButton;

namespace ui {

class ContainerView;

// Tabs of screens (usually navigation stacks) over a tab bar at the bottom: 49 points plus
// the home-indicator strip. Only the selected tab's view is shown and gets the appearances.
// The bar hides while a screen pushed on the selected navigation stack asked for it
// (hidesBottomBarWhenPushed). Views span the whole window; safeAreaInsets() tells where the
// bar begins.
class TabBarController : public ViewController {
    Q_OBJECT
public:
    explicit TabBarController(QObject* parent = nullptr);

    void addTab(ViewController* vc, const QString& title, const QPixmap& image = {},
                const QPixmap& selectedImage = {});
    const std::vector<ViewController*>& viewControllers() const { return childViewControllers(); }
    QString tabTitle(int index) const;

    int selectedIndex() const { return m_selected; }
    // Out-of-range indexes do nothing.
    void setSelectedIndex(int index);
    ViewController* selectedViewController() const;

    bool isTabBarHidden() const { return m_barHidden; }
    QWidget* tabBar();

protected:
    QWidget* loadView() override;
    std::vector<ViewController*> appearanceChildren() const override;

private:
    friend class NavigationController;
    struct Tab {
        QString title;
        QPixmap image;
        QPixmap selectedImage;
        QPointer<QToolButton> button;
    };

    void updateTabBar();
    void layoutContent();
    void makeButton(int index);

    std::vector<Tab> m_tabs;
    int m_selected = 0;
    bool m_barHidden = false;
    ContainerView* m_content = nullptr;
    QWidget* m_bar = nullptr;
};

} // namespace ui
