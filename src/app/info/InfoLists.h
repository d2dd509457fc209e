#pragma once

#include "app/formlist/RecordListViewController.h"

#include <QString>

namespace ui {
class ViewController;
}

namespace app {

// The look the notice, regulation and questionnaire lists share: a table under the bar that
// loads as the screen opens, 60-point rows, and a failed load that keeps its rows and says why.
RecordListStyle documentListStyle(const QString& cellIdentifier);

// Opens a document's page over `from` (nothing outside a navigation stack).
void openDocumentPage(ui::ViewController* from, const QString& url);

} // namespace app
