/*
 * Holds a screen's title, back-item title, back-button flag and its left and right item widgets,
 * which live in two boxes made on first use. Every setter ends in changed(), which calls onChange
 * for the bar that shows the item. replaceItems moves new widgets into a box, keeps those that
 * stay, deletes replaced ones later and keeps each widget's explicit hidden state. The destructor
 * deletes both boxes and with them their items.
 */
#include "platform/ui/NavigationItem.h"

#include <QHBoxLayout>

#include <algorithm>

namespace ui {

namespace {

// A transparent, margin-free horizontal box, so the bar's own background shows through and items
// reach the box edges.
QWidget* makeBox()
{
    auto* box = new QWidget;
    box->setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // Spacing between items is the screens' own business (they add fixed spacers).
    layout->setSpacing(0);
    return box;
}

bool explicitlyHidden(const QWidget* widget)
{
    // True only when hide() or setVisible(false) was called on the widget itself, not when it is
    // merely unshown or under a hidden parent.
    return widget->testAttribute(Qt::WA_WState_ExplicitShowHide) && widget->isHidden();
}

} // namespace

NavigationItem::NavigationItem() = default;

NavigationItem::~NavigationItem()
{
    onChange = nullptr;
    delete m_leftBox.data();
    // Items placed in a box are deleted with it and their QPointers turn null, so the loop below
    // deletes only items never placed.
    delete m_rightBox.data();
    // Items never placed in a box (none normally) are not ours to keep alive either.
    for (auto* list : {&m_leftItems, &m_rightItems}) {
        for (const QPointer<QWidget>& item : *list)
            delete item.data();
    }
}

void NavigationItem::setTitle(const QString& title)
{
    // Only the title skips unchanged values; the other setters notify on every call.
    if (title == m_title)
        return;
    m_title = title;
    changed();
}

void NavigationItem::setBackItemTitle(const QString& title)
{
    m_backItemTitle = title;
    changed();
}

void NavigationItem::setHidesBackButton(bool hides)
{
    m_hidesBackButton = hides;
    changed();
}

std::vector<QWidget*> NavigationItem::leftItems() const
{
    std::vector<QWidget*> items;
    for (const QPointer<QWidget>& item : m_leftItems) {
        // QPointer drops entries whose widgets were deleted elsewhere.
        if (item)
            items.push_back(item);
    }
    return items;
}

std::vector<QWidget*> NavigationItem::rightItems() const
{
    std::vector<QWidget*> items;
    for (const QPointer<QWidget>& item : m_rightItems) {
        if (item)
            items.push_back(item);
    }
    return items;
}

void NavigationItem::setLeftItems(const std::vector<QWidget*>& items)
{
    replaceItems(m_leftItems, items, leftBox(), false);
}

void NavigationItem::setRightItems(const std::vector<QWidget*>& items)
{
    // Right items go in reversed, so the first in the list lands at the right edge of the box.
    replaceItems(m_rightItems, items, rightBox(), true);
}

QWidget* NavigationItem::leftBox()
{
    if (!m_leftBox)
        m_leftBox = makeBox();
    return m_leftBox;
}

QWidget* NavigationItem::rightBox()
{
    if (!m_rightBox)
        m_rightBox = makeBox();
    return m_rightBox;
}

void NavigationItem::replaceItems(std::vector<QPointer<QWidget>>& current,
                                  const std::vector<QWidget*>& items, QWidget* box, bool reversed)
{
    auto* layout = static_cast<QHBoxLayout*>(box->layout());
    for (const QPointer<QWidget>& old : current) {
        if (!old)
            continue;
        layout->removeWidget(old);
        // A replaced item may be the button whose tap is replacing it: delete it later.
        if (std::find(items.begin(), items.end(), old.data()) == items.end())
            old->deleteLater();
    }
    current.clear();
    for (QWidget* item : items) {
        if (item)
            current.emplace_back(item);
    }
    std::vector<QWidget*> ordered;
    for (const QPointer<QWidget>& item : current)
        ordered.push_back(item);
    if (reversed)
        std::reverse(ordered.begin(), ordered.end());
    for (QWidget* item : ordered) {
        // Reparenting leaves a widget hidden, so its explicit hidden state is read first and put
        // back by setVisible below; an unhidden item shows.
        const bool hidden = explicitlyHidden(item);
        if (item->parentWidget() != box)
            item->setParent(box);
        layout->addWidget(item, 0, Qt::AlignVCenter);
        item->setVisible(!hidden);
    }
    // Sized to its items so the bar can place the box by its size hint.
    box->adjustSize();
    changed();
}

void NavigationItem::changed()
{
    if (onChange)
        onChange();
}

} // namespace ui
