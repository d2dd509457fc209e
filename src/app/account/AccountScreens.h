#pragma once

namespace app {

// Registers the sign-in and account screens and the main tab screen in the main storyboard
// under their identifiers. Safe to call more than once.
void registerAccountScreens();

// Adds the account screens to the snapshot tool's registry.
void registerAccountSnapshots();

} // namespace app
