#pragma once

#include <QPoint>

class QWidget;

namespace ui {

// The loading indicator (a spinner on a dark rounded square) shown over a view while a request
// runs. At most one per view: a second show on the same view does nothing, and the first hide
// removes it.
class ActivityIndicator {
public:
    // Shows the indicator centred on `at`, in the view's coordinates.
    static void show(QWidget* view, const QPoint& at);
    static void hide(QWidget* view);
    static bool isShown(const QWidget* view);
    // The indicator on a view, or null.
    static QWidget* indicator(const QWidget* view);
};

} // namespace ui
