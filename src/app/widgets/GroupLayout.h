#pragma once

#include <QFont>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

namespace ui {
class Button;
}

namespace app {

// One choice of a radio or check group: the item object the owner reads ("is_selected",
// "value" and "id" on the wire, where a form sends them).
struct GroupItem {
    bool is_selected = false;
    QString value;
    int id = 0;
};

// The flowing layout shared by the radio and check groups: one button per title, wrapped at
// screenWidth - 112; the view's frame becomes as high as the rows need (35 for one row).
struct GroupLayout {
    double butHeight;
    double content_x;
    double butCornerRadius;
    QFont font;
    QString checkedImage;
    QString uncheckedImage;
};

// Lays the buttons of `items` (from index `first`) out in `view`, appends them to `buttons`,
// and sets the frame from the recorded origin and width. `onTap` is wired when set.
void layoutGroupButtons(QWidget& view, const GroupLayout& layout, const std::vector<GroupItem>& items, size_t first,
                        const QStringList& titles, std::vector<ui::Button*>& buttons, double& viewX,
                        double& viewY, double& viewWidth, const std::function<void(ui::Button*)>& onTap);

} // namespace app
