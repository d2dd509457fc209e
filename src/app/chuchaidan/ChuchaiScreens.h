#pragma once

namespace app {

// The trip pager and form in the main storyboard, under their class names.
void registerChuchaiScreens();
// The trip screens for the snapshot tool.
void registerChuchaiSnapshots();

} // namespace app
