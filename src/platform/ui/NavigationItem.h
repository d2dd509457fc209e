#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace ui {

// What a navigation bar shows while its screen is on top: the title, the items at either side
// and whether the back button shows. The back button's title comes from the screen below
// (its backItemTitle), as on the phone.
//
// Item widgets (usually ui::Button) become the item's: they live in the item's own boxes and
// are deleted with it. Left items replace the back button. Right items are laid out from the
// right edge inwards, so the first one is the rightmost. A fixed spacer is a plain QWidget of
// the wanted width. Hiding an item widget hides it in the bar.
class NavigationItem {
public:
    NavigationItem();
    ~NavigationItem();
    NavigationItem(const NavigationItem&) = delete;
    NavigationItem& operator=(const NavigationItem&) = delete;

    QString title() const { return m_title; }
    void setTitle(const QString& title);

    // The title of the back button of a screen pushed over this one. Null: not set.
    QString backItemTitle() const { return m_backItemTitle; }
    void setBackItemTitle(const QString& title);

    bool hidesBackButton() const { return m_hidesBackButton; }
    void setHidesBackButton(bool hides);

    std::vector<QWidget*> leftItems() const;
    void setLeftItems(const std::vector<QWidget*>& items);
    void setLeftItem(QWidget* item) { setLeftItems(item ? std::vector<QWidget*>{item} : std::vector<QWidget*>{}); }
    std::vector<QWidget*> rightItems() const;
    void setRightItems(const std::vector<QWidget*>& items);
    void setRightItem(QWidget* item) { setRightItems(item ? std::vector<QWidget*>{item} : std::vector<QWidget*>{}); }

    // The boxes holding the items, laid out left to right (made on first use).
    QWidget* leftBox();
    QWidget* rightBox();

    // Called after any change; the navigation bar showing the item listens.
    std::function<void()> onChange;

private:
    void replaceItems(std::vector<QPointer<QWidget>>& current, const std::vector<QWidget*>& items,
                      QWidget* box, bool reversed);
    void changed();

    QString m_title;
    QString m_backItemTitle;
    bool m_hidesBackButton = false;
    std::vector<QPointer<QWidget>> m_leftItems;
    std::vector<QPointer<QWidget>> m_rightItems;
    QPointer<QWidget> m_leftBox;
    QPointer<QWidget> m_rightBox;
};

} // namespace ui
