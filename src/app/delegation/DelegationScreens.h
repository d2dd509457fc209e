#pragma once

namespace app {

// Registers the delegation screens in the main storyboard under their identifiers.
void registerDelegationScreens();

// Adds the delegation screens to the snapshot tool's registry.
void registerDelegationSnapshots();

} // namespace app
