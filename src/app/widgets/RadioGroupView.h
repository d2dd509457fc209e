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

// A single choice shown as a flowing set of buttons (image, then text). After set-up the first
// item is checked; a tap moves the check. The owner reads radioGroupJSONData: one object per
// item with "is_selected", "value" and "id". Set up once: every set-up call adds buttons.
class RadioGroupView : public QWidget {
    Q_OBJECT
public:
    explicit RadioGroupView(QWidget* parent = nullptr);

    void setItems(const QStringList& titles);
    // With tap handling: the call a form makes on a fresh view.
    void setupRadioButtons(const QStringList& titles);
    // Display-only: the first text checked, taps do nothing.
    void showRadioButtons(const QStringList& titles);
    void selectButton(ui::Button* button);
    void clearSelection();

    // The "value" of the first checked item; empty when none is.
    QString selectedValue() const;

    std::vector<GroupItem> radioGroupJSONData;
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
