#pragma once

namespace app {

// Adds the attendance pager ("ChuqingSendViewController") and form screen
// ("ChuqingShenqingViewController") to the main storyboard.
void registerChuqingScreens();
// The same, plus the attendance screens for the snapshot tool.
void registerChuqingSnapshots();

} // namespace app
