#pragma once

namespace app {

// Registers the training query in the main storyboard as "TrainingViewController" (the
// workbench opens it by that name). Safe to call more than once.
void registerTrainingScreens();

// Adds the training list and a course's detail to the snapshot tool's registry.
void registerTrainingSnapshots();

} // namespace app
