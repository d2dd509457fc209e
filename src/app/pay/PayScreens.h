#pragma once

namespace app {

// Registers the salary and attendance query screens in the main storyboard under
// "SalaryInfoViewController", "KaoqingViewController" and the older "SalaryViewController" (the
// menus open them by those names), and keeps their radio buttons out of the repeat-tap guard. Safe to call
// more than once.
void registerPayScreens();

// Adds the salary and attendance screens, with sample results, to the snapshot tool's registry.
void registerPaySnapshots();

} // namespace app
