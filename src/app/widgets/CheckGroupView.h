#pragma once

#include "app/widgets/GroupLayout.h"

#include <QFont>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace ui {
class Button;
}

namespace app {

// A multiple choice shown as a flowing set of buttons; a tap toggles an item. The owner reads
// selectedFlags(): "1" or "0" per item. Set up once: every set-up call adds buttons.
class CheckGroupView : public QWidget {
    Q_OBJECT
public:
    explicit CheckGroupView(QWidget* parent = nullptr);

    void setItems(const QStringList& titles, const QStringList& selected);
    void setItemsAllSelected(const QStringList& titles);
    void setupCheckButtons(const QStringList& titles, const QStringList& selected);
    // Display-only, every text checked.
    void showCheckButtonsAllSelected(const QStringList& titles);
    void toggleButton(ui::Button* button);
    QStringList selectedFlags();

    std::vector<GroupItem> checkGroupJSONData;
    QStringList checkGroupvalue;
    std::vector<ui::Button*> butAry;
    double butHeight = 30;
    double content_x = 8;
    double viewY = 0;
    double viewX = 0;
    double viewWidth = 0;
    QFont content_titleFont;
    double butCornerRadius = 3;

private:
    void layoutButtons(const QStringList& titles, bool tappable);
};

} // namespace app
