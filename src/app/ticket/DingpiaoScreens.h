#pragma once

namespace app {

// Adds the ticket pager ("DingpiaoViewController") and the ticket form
// ("DingpiaoSendViewController") to the main storyboard.
void registerDingpiaoScreens();
// The same, plus the ticket lists for the snapshot tool.
void registerDingpiaoSnapshots();

} // namespace app
