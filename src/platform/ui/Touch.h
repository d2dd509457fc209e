#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace ui {

// A touch that no control took, as a screen's touchesBegan receives it.
struct Touch {
    QPoint location;              // in the view of the screen receiving it
    QPoint windowLocation;        // in the window
    int tapCount = 1;             // 2 for the second quick tap at about the same place, and so on
    QPointer<QWidget> view;       // the deepest view under the touch

    QPoint locationIn(const QWidget* other) const;
};

} // namespace ui
