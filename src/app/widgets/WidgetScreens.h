#pragma once

namespace app {

// Registers the reusable screens that others open by identifier ("PickNumberViewController")
// in the main storyboard. Safe to call more than once.
void registerWidgetScreens();

// Adds the plate keyboard, the year-month sheet and a web page to the snapshot tool's registry.
void registerWidgetSnapshots();

} // namespace app
