#pragma once

namespace app {

// Registers the pallet list in the main storyboard as "ZhanbanSendViewController" (the
// workbench opens it by that name). Safe to call more than once.
void registerZhanbanScreens();

// Adds the pallet list and the pallet form to the snapshot tool's registry.
void registerZhanbanSnapshots();

} // namespace app
