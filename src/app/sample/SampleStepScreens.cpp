/*
 * Maps a step key to its step screen: "1", "2" and "3" each create a new screen loaded with
 * `list`, and any other key yields null, which the record-code scanner answers by popping itself.
 */
#include "app/sample/SampleStepScreens.h"

#include "app/sample/centerViewController.h"
#include "app/sample/jieshouViewController.h"
#include "app/sample/quyangViewController.h"

namespace app {

ui::ViewController* makeSampleStepScreen(const QString& key, const SampleList& list)
{
    if (key == SampleStepKey::sampling) {
        auto* step = new quyangViewController;
        step->setQuyangdetailmodel(list);
        return step;
    }
    if (key == SampleStepKey::confirmation) {
        auto* step = new centerViewController;
        step->setCenterdetailmodel(list);
        return step;
    }
    if (key == SampleStepKey::receipt) {
        auto* step = new jieshouViewController;
        step->setJieshoudetailmodel(list);
        return step;
    }
    // No step matches the key, so no screen is made.
    return nullptr;
}

} // namespace app
