#pragma once

namespace app {

// Registers the sampling-record menu in the main storyboard as "SampleViewController" (the
// workbench opens it by that name). Safe to call more than once.
void registerSampleScreens();

// Adds the menu, a batch-number screen and the three step screens to the snapshot registry.
void registerSampleSnapshots();

} // namespace app
