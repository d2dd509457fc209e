#pragma once

namespace app {

// Registers the power screens the workbench and the lists open by name.
void registerQiesongdianScreens();
// The power screens' snapshots.
void registerQiesongdianSnapshots();

} // namespace app
