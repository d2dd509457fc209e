/*
 * Keeps a list of titled items, each with a selected flag, and lays them out as buttons through
 * layoutGroupButtons. Each set-up call appends items and then lays out only the new ones. A tap
 * flips the button and the item at the same index. selectedFlags reads the flags back in item
 * order.
 */
#include "app/widgets/CheckGroupView.h"

#include "app/core/GlobalConstants.h"
#include "app/widgets/GroupButtonImages.h"
#include "app/widgets/GroupLayout.h"

#include "platform/ui/Button.h"

namespace app {

CheckGroupView::CheckGroupView(QWidget* parent)
    : QWidget(parent)
{
    content_titleFont = systemFont16();
}

void CheckGroupView::setItems(const QStringList& titles, const QStringList& selected)
{
    for (int i = 0; i < titles.size(); ++i) {
        // An item is selected when its title appears in selected. The stored index counts from 0
        // in each call, not across calls.
        checkGroupJSONData.push_back({selected.contains(titles[i]), titles[i], i});
    }
}

void CheckGroupView::setItemsAllSelected(const QStringList& titles)
{
    setItems(titles, titles);
}

void CheckGroupView::setupCheckButtons(const QStringList& titles, const QStringList& selected)
{
    setItems(titles, selected);
    layoutButtons(titles, true);
}

void CheckGroupView::showCheckButtonsAllSelected(const QStringList& titles)
{
    setItemsAllSelected(titles);
    layoutButtons(titles, false);
}

void CheckGroupView::layoutButtons(const QStringList& titles, bool tappable)
{
    // Start of the items just appended. For example, 3 earlier items and 2 new titles give 3.
    const size_t first = checkGroupJSONData.size() - size_t(titles.size());
    const GroupLayout layout{butHeight, content_x, butCornerRadius, content_titleFont,
                             QStringLiteral("checkedfilled.png"), QStringLiteral("uncheckedfilled.png")};
    std::function<void(ui::Button*)> tap;
    // With no tap handler the buttons never toggle; the display-only set-up passes false.
    if (tappable)
        tap = [this](ui::Button* button) { toggleButton(button); };
    layoutGroupButtons(*this, layout, checkGroupJSONData, first, titles, butAry, viewX, viewY, viewWidth, tap);
}

void CheckGroupView::toggleButton(ui::Button* button)
{
    const int tag = button ? button->tag() : -1;
    // A null button gives tag −1 and is ignored, as is a tag beyond either list.
    if (tag < 0 || size_t(tag) >= butAry.size() || size_t(tag) >= checkGroupJSONData.size())
        return;
    ui::Button* b = butAry[size_t(tag)];
    const bool nowSelected = !b->isSelected();
    b->setSelected(nowSelected);
    b->setImage(groupButtonImage(nowSelected ? QStringLiteral("checkedfilled.png") : QStringLiteral("uncheckedfilled.png")));
    checkGroupJSONData[size_t(tag)].is_selected = nowSelected;
}

QStringList CheckGroupView::selectedFlags()
{
    checkGroupvalue.clear();
    // Rebuilt on every call. For example, selected, unselected, selected give "1", "0", "1".
    for (const auto& item : checkGroupJSONData)
        checkGroupvalue << (item.is_selected ? QStringLiteral("1") : QStringLiteral("0"));
    return checkGroupvalue;
}

} // namespace app
