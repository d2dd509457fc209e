#pragma once

#include <QStringList>

#include <functional>

namespace ui {
class ViewController;
}

namespace app {

// The leave form's way to its two frequent lists: push the list in pick mode over `form`,
// preset with the current picks, and hand the picks back through `done`.
using PicksHandler = std::function<void(const QStringList& picks)>;
void pickLeaveReviewers(ui::ViewController* form, const QStringList& current, PicksHandler done);
void pickLeaveAgent(ui::ViewController* form, const QStringList& current, PicksHandler done);

} // namespace app
