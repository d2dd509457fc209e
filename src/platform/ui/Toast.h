#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace ui {

// A short message centred on a view that goes away by itself after the shared duration.
// A newer toast on the same view replaces the one showing. Every message is also recorded,
// so that tests can read what the user was told.
//
// In a window the toast is drawn above every alert and sheet shown over its view (a refusal
// told under a progress alert would never be seen), clear of the alert's box: below it where
// the two would overlap. A full-screen screen presented over the view still covers it, and it
// hides with its view.
class Toast {
public:
    static void show(QWidget* view, const QString& message);

    static double defaultDuration() { return s_duration; }
    static void setDefaultDuration(double seconds) { s_duration = seconds; }

    // The record of shown messages, oldest first.
    static QString lastMessage();
    static QStringList messages();
    static void clearRecord();

    // The toast showing on a view, or null.
    static QWidget* showing(const QWidget* view);

    // Stacks and places the window's toasts again after an alert or a screen was shown or an
    // alert changed its size (the layer calls it).
    static void arrange(QWidget* window);

private:
    static inline double s_duration = 2.0;
};

} // namespace ui
