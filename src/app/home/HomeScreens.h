#pragma once

namespace app {

// Registers the home page, the workbench, the older home screen and the feature placeholder in
// the main storyboard under their identifiers. Safe to call more than once.
void registerHomeScreens();

// Adds the home page and the workbench (inside the tab screen) to the snapshot tool's registry.
void registerHomeSnapshots();

} // namespace app
