#pragma once

namespace app {

// Registers the notices, regulations, schedule, meetings and questionnaires screens in the main
// storyboard under their class names (the home page and the workbench open them by those
// names). Safe to call more than once.
void registerInfoScreens();

// Adds those screens, filled with sample rows, to the snapshot tool's registry.
void registerInfoSnapshots();

} // namespace app
