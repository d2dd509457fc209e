#pragma once

namespace app {

// Adds the leave pager to the main storyboard ("QingjiaSendViewController").
void registerQingjiaScreens();
// The leave screens for the snapshot tool.
void registerQingjiaSnapshots();

} // namespace app
