#pragma once

namespace app {

// Adds the overtime pager ("JiabanViewController") and form ("JiabanSendViewController") to the
// main storyboard.
void registerJiabanScreens();
// The overtime screens for the snapshot tool.
void registerJiabanSnapshots();

} // namespace app
