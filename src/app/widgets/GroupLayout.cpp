/*
 * Flows one button per title left to right in the view, starting a new row when the next one would
 * reach the width, and grows the view to fit the rows.
 */
#include "app/widgets/GroupLayout.h"

#include "app/core/Colors.h"

#include "app/core/GlobalConstants.h"
#include "app/widgets/GroupButtonImages.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextUtils.h"

#include <cmath>
#include <limits>

namespace app {

void layoutGroupButtons(QWidget& view, const GroupLayout& layout, const std::vector<GroupItem>& items, size_t first,
                        const QStringList& titles, std::vector<ui::Button*>& buttons, double& viewX,
                        double& viewY, double& viewWidth, const std::function<void(ui::Button*)>& onTap)
{
    viewX = view.x();
    viewY = view.y();
    // The width is the screen's less 112; on a 375-point screen, 263.
    viewWidth = screenWidth() - 32 - 80;
    // With no titles the outputs are set but the view keeps its frame.
    if (titles.isEmpty())
        return;
    double cursor = 0;
    double y = 5;
    double previousTop = 0;
    double previousHeight = 0;
    for (int i = 0; i < titles.size(); ++i) {
        const size_t item = first + size_t(i);
        auto* button = new ui::Button(&view);
        // A title with no matching item starts unselected.
        const bool selected = item < items.size() && items[item].is_selected;
        button->setSelected(selected);
        button->setImage(groupButtonImage(selected ? layout.checkedImage : layout.uncheckedImage));
        button->setTitle(titles[i]);
        button->setTitleColor(colors::black, ui::ControlState::Normal);
        button->setTitleColor(colors::black, ui::ControlState::Selected);
        // The tag carries the item index for the tap handler.
        button->setTag(int(item));
        button->setCornerRadius(layout.butCornerRadius);
        button->setTitleFont(layout.font);
        if (onTap)
            button->addTarget(&view, QStringLiteral("senderEventWithSender:"), onTap);
        const double w = std::ceil(
            ui::text::boundingRect(titles[i], layout.font, std::numeric_limits<float>::max(), layout.butHeight).width());
        // Each button is its text width plus 25 for the mark, and cursor is the right edge so far:
        // with content_x 10 and a 40-wide first text, the button sits at 10 and cursor becomes 75.
        const double candidate = cursor + layout.content_x + w + 25;
        double x;
        if (candidate >= viewWidth) {
            x = layout.content_x;
            // A new row starts content_x below the previous row.
            y = previousTop + previousHeight + layout.content_x;
            cursor = layout.content_x + w + 25;
        } else {
            x = cursor + layout.content_x;
            cursor = candidate;
        }
        button->setGeometry(QRectF(x, y, w + 25, layout.butHeight).toRect());
        previousTop = y;
        previousHeight = layout.butHeight;
        buttons.push_back(button);
        button->show();
        // Resized after every button, so the final height is the last row's top plus butHeight.
        view.setGeometry(QRectF(viewX, viewY, viewWidth, y + layout.butHeight).toRect());
    }
}

} // namespace app
