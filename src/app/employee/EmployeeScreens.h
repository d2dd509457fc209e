#pragma once

namespace app {

struct EmployeeData;

// Puts the HR record screen into the main storyboard, so the workbench opens it.
void registerEmployeeScreens();
// The record screen in its modes, and its dialogs, for the snapshot tool.
void registerEmployeeSnapshots();

// A whole sample record: the five sections, a spouse and a child.
EmployeeData sampleEmployeeData();

} // namespace app
