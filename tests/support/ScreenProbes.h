#pragma once

#include <QString>
#include <QStringList>

#include "WaitProbes.h"

#include <functional>
#include <vector>

class QWidget;

namespace ui {
class AlertController;
class ViewController;
} // namespace ui

// What the user sees, for UI tests: the screen on top, the alert up, the last toast.
namespace probes {

// The top-most screen of the key window, alerts left out.
ui::ViewController* topScreen();
// The top-most screen as a T, or null when it is of another class.
template <class T>
T* topScreenAs()
{
    return dynamic_cast<T*>(topScreen());
}

// The alert or action sheet up in the key window, or null; its texts (empty when none).
ui::AlertController* presentedAlert();
QString alertTitle();
QString alertMessage();
QStringList alertActions();
// Taps the action with this title on the alert that is up; false when there is none.
bool tapAlertAction(const QString& title);

QString lastToast();

// The navigation stack holding the top screen (empty when it is in none).
std::vector<ui::ViewController*> navigationStack();

// Whether the loading indicator shows on a view.
bool hudShown(const QWidget* view);

// Processes events until the condition holds or the time runs out; the condition's last answer.
// The default ceiling is generous: a busy machine is slow, and only a failing wait reaches it.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = kWaitCeilingMs);
// Runs the event loop once over, so deleteLater and queued calls are done.
void flushEvents();

} // namespace probes
