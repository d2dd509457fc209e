/*
 * Handles the text each scanner reads. A seal scan hands the text to its callback and pops itself.
 * A record-code scan marks a lookup in flight and asks the server for that code under the step
 * key. On success it stores the list and swaps itself for the step screen; on failure it shows the
 * message and restarts scanning once the toast is gone. Both replies are wrapped with
 * platform::bound to this screen.
 */
#include "app/sample/SampleScanViewControllers.h"

#include "app/core/Toasts.h"
#include "app/sample/SampleRequests.h"
#include "app/sample/SampleStepScreens.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toast.h"

#include <algorithm>

namespace app {

void SealScanViewController::handleScannedText(const QString& text)
{
    platform::log::info(QStringLiteral("二维码内容") + text);
    if (scanResultCallback)
        scanResultCallback(text);
    // The pop comes after the callback, so the step screen already holds the text when it shows
    // again.
    ui::NavigationController::popSelf(this);
}

ScanQuYangViewController::ScanQuYangViewController(QObject* parent)
    : SealScanViewController(Album::hidden, parent)
{
}

ScanJieShouViewController::ScanJieShouViewController(QObject* parent)
    : SealScanViewController(Album::hidden, parent)
{
}

ScanSampelViewController::ScanSampelViewController(QObject* parent)
    : ScanBarViewController(Album::hidden, parent)
{
}

void ScanSampelViewController::handleScannedText(const QString& text)
{
    platform::log::info(QStringLiteral("二维码内容") + text);
    // Cleared on both replies; while it is set, further deliveries do not start a second lookup.
    setLookupInFlight(true);
    fetchSampleByCode(
        keys, text,
        platform::bound(this,
                        [this](const SampleList& list) {
                            setLookupInFlight(false);
                            takeFoundSampleList(list);
                            openSampleStep();
                        }),
        platform::bound(this, [this](qint64, const QString& message) {
            setLookupInFlight(false);
            showCodeLookupFailure(message);
        }));
}

void ScanSampelViewController::openSampleStep()
{
    ui::NavigationController* navigation = navigationController();
    // Left already: the list is kept, but no screen changes.
    if (!navigation)
        return;
    std::vector<ui::ViewController*> stack = navigation->viewControllers();
    const auto self = std::find(stack.begin(), stack.end(), this);
    // The swap happens only while this screen is still on top; if the user has moved on, the list
    // stays stored and navigation is left alone.
    if (self == stack.end() || self + 1 != stack.end())
        return;
    stack.pop_back();
    // Reads the stored list back; an absent one becomes an empty list, which still opens the step.
    ui::ViewController* step = makeSampleStepScreen(keys, currentSampleList().value_or(SampleList{}));
    if (!step) {
        // An unknown step key has no screen, so the scanner is just popped.
        navigation->pop();
        return;
    }
    step->setHidesBottomBarWhenPushed(true);
    // Setting the whole stack at once swaps the scanner for the step in one animated change, and
    // the screen below stays the back target.
    stack.push_back(step);
    navigation->setViewControllers(stack, true);
}

void ScanSampelViewController::showCodeLookupFailure(const QString& message)
{
    if (!navigationController())
        return;
    showToast(this, message);
    // Scanning goes on once the message has been read: at once, the code still in front of the
    // camera would be looked up again and again.
    platform::MainQueue::main().runAfter(ui::Toast::defaultDuration(), [this] {
        // Checked again after the delay, because the screen may have been popped or covered in the
        // meantime.
        if (navigationController() && navigationController()->topViewController() == this)
            runAppearAgain();
    }, this);
}

} // namespace app
