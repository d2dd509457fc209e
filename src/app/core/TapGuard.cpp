/*
 * Installs a hook that every button tap passes through and keeps the guard's state in each
 * button's properties, so no table of buttons is needed. A tap is dropped while its button is
 * marked unavailable. Otherwise the guard marks the button, runs the actions, and then either
 * reopens it at once for an exempt class or button, or schedules the reopening on the main queue
 * after the button's interval.
 */
#include "app/core/TapGuard.h"

#include "platform/foundation/MainQueue.h"
#include "platform/ui/Button.h"

#include <QPointer>
#include <QSet>
#include <QVariant>

namespace app {

namespace {

constexpr double kDefaultInterval = 3.0;
const char* const kIntervalKey = "eventInterval";
const char* const kUnavailableKey = "eventUnavailable";
const char* const kExemptKey = "eventExempt";

// Names are matched exactly against the button's own class, so a subclass of an exempt class is
// not exempt.
QSet<QByteArray>& exemptClasses()
{
    static QSet<QByteArray> names;
    return names;
}

void setUnavailable(ui::Button& button, bool unavailable)
{
    button.setProperty(kUnavailableKey, unavailable);
}

} // namespace

void TapGuard::install()
{
    ui::Button::setTapHook(&TapGuard::guardedSendAction);
}

void TapGuard::exemptClass(const QMetaObject& metaObject)
{
    exemptClasses().insert(QByteArray(metaObject.className()));
}

void TapGuard::clearExemptions()
{
    exemptClasses().clear();
}

void TapGuard::exemptButton(ui::Button& button)
{
    button.setProperty(kExemptKey, true);
}

double TapGuard::eventInterval(const ui::Button& button)
{
    // A stored value of another kind reads as the default.
    const QVariant v = button.property(kIntervalKey);
    bool ok = false;
    // Only a stored double counts: an integer 5 or a text reads as the default 3 seconds.
    const double interval = v.typeId() == QMetaType::Double ? v.toDouble(&ok) : 0;
    return ok ? interval : kDefaultInterval;
}

bool TapGuard::eventUnavailable(const ui::Button& button)
{
    const QVariant v = button.property(kUnavailableKey);
    return v.typeId() == QMetaType::Bool && v.toBool();
}

void TapGuard::guardedSendAction(ui::Button& button, const std::function<void()>& send)
{
    if (eventUnavailable(button))
        return;
    // Marked before the actions run, so a tap of the same button delivered during them is dropped.
    setUnavailable(button, true);
    QPointer<ui::Button> guarded(&button);
    send();
    if (!guarded)
        return;   // the tap's own action removed the button; nothing left to reopen
    if (exemptClasses().contains(QByteArray(button.metaObject()->className()))
        || button.property(kExemptKey).toBool()) {
        setUnavailable(button, false);
        return;
    }
    // The QPointer check skips the reopening when the button is gone by the time the interval
    // ends.
    platform::MainQueue::main().runAfter(eventInterval(button), [guarded] {
        if (guarded)
            setUnavailable(*guarded, false);
    }, &button);
}

} // namespace app
