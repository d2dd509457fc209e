#pragma once

#include "app/sample/SampleRequests.h"

#include <QString>

namespace ui {
class ViewController;
}

namespace app {

// The step screen of a step key ("1" sampling, "2" confirmation, "3" receipt) holding `list`;
// null for any other key.
ui::ViewController* makeSampleStepScreen(const QString& key, const SampleList& list);

} // namespace app
