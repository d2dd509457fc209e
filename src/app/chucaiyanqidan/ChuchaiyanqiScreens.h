#pragma once

namespace app {

// The trip-extension screens under their class names: the pager and the form screen.
void registerChuchaiyanqiScreens();
// The screens and their snapshots (pager, returned list, form, detail, previous-trip picker).
void registerChuchaiyanqiSnapshots();

} // namespace app
