#include "app/qingjiadan/QingjiaPickers.h"

namespace app {

// SEAM: the frequent-reviewer and frequent-agent lists are not in this build yet; until they
// are, the rows open nothing.
void pickLeaveReviewers(ui::ViewController*, const QStringList&, PicksHandler) {}
void pickLeaveAgent(ui::ViewController*, const QStringList&, PicksHandler) {}

} // namespace app
