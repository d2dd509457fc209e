#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace ui {

// A short message centred on a view that goes away by itself after the shared duration.
// A newer toast on the same view replaces the one showing. Every message is also recorded,
// so that tests can read what the user was told.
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

private:
    static inline double s_duration = 2.0;
};

} // namespace ui
