#pragma once

namespace app {

// Adds the vehicle pager ("PaicheSendViewController") and form ("PaicheShenqingViewController")
// to the main storyboard.
void registerPaicheScreens();
// The vehicle screens for the snapshot tool.
void registerPaicheSnapshots();

} // namespace app
