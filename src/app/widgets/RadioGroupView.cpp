/*
 * Keeps a radio group's items and buttons in step. setItems appends one item per title, and
 * layoutButtons has the shared group layout place the buttons for those items with the checked and
 * unchecked images. A tap reaches selectButton through the button's tag; it clears every item and
 * button, then checks the tapped one. selectedValue reads the items back.
 */
#include "app/widgets/RadioGroupView.h"

#include "app/core/GlobalConstants.h"
#include "app/widgets/GroupButtonImages.h"
#include "app/widgets/GroupLayout.h"

#include "platform/ui/Button.h"

namespace app {

RadioGroupView::RadioGroupView(QWidget* parent)
    : QWidget(parent)
{
    content_titleFont = systemFont16();
}

void RadioGroupView::setItems(const QStringList& titles)
{
    // Only the first title of each call starts checked, and each id is the title's position within
    // that call's titles.
    for (int i = 0; i < titles.size(); ++i)
        radioGroupJSONData.push_back({i == 0, titles[i], i});
}

void RadioGroupView::setupRadioButtons(const QStringList& titles)
{
    setItems(titles);
    layoutButtons(titles, true);
}

void RadioGroupView::showRadioButtons(const QStringList& titles)
{
    setItems(titles);
    layoutButtons(titles, false);
}

void RadioGroupView::layoutButtons(const QStringList& titles, bool tappable)
{
    // The buttons' tags follow the items they show, which are the last ones appended.
    const size_t first = radioGroupJSONData.size() - size_t(titles.size());
    const GroupLayout layout{butHeight, content_x, butCornerRadius, content_titleFont,
                             QStringLiteral("checked.png"), QStringLiteral("unchecked.png")};
    std::function<void(ui::Button*)> tap;
    // For display-only groups tap stays empty.
    if (tappable)
        tap = [this](ui::Button* button) { selectButton(button); };
    layoutGroupButtons(*this, layout, radioGroupJSONData, first, titles, butAry, viewX, viewY, viewWidth, tap);
}

void RadioGroupView::selectButton(ui::Button* button)
{
    // A null button gives tag -1, which fails the range check like a tag past either vector, so
    // the selection is left unchanged.
    const int tag = button ? button->tag() : -1;
    if (tag < 0 || size_t(tag) >= butAry.size() || size_t(tag) >= radioGroupJSONData.size())
        return;
    // Clearing every item first leaves exactly the tapped item checked afterwards.
    clearSelection();
    butAry[size_t(tag)]->setSelected(true);
    butAry[size_t(tag)]->setImage(groupButtonImage(QStringLiteral("checked.png")));
    radioGroupJSONData[size_t(tag)].is_selected = true;
}

void RadioGroupView::clearSelection()
{
    for (size_t i = 0; i < radioGroupJSONData.size(); ++i) {
        // Items with no button yet still have their flag cleared.
        if (i < butAry.size()) {
            butAry[i]->setSelected(false);
            butAry[i]->setImage(groupButtonImage(QStringLiteral("unchecked.png")));
        }
        radioGroupJSONData[i].is_selected = false;
    }
}

QString RadioGroupView::selectedValue() const
{
    for (const auto& item : radioGroupJSONData) {
        if (item.is_selected)
            return item.value;
    }
    return {};
}

} // namespace app
