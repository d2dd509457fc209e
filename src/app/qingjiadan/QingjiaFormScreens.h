#pragma once

namespace app {

// The leave form screens in the main storyboard ("QingjiaShenqingViewController",
// "TypeViewController").
void registerQingjiaFormScreens();
// The same, plus the leave form's views for the snapshot tool.
void registerQingjiaFormSnapshots();

} // namespace app
