/*
 * Holds two helpers the info lists share: a common RecordListStyle and a push of a document's web
 * page.
 */
#include "app/info/InfoLists.h"

#include "app/widgets/WebViewController.h"
#include "platform/ui/NavigationController.h"

namespace app {

RecordListStyle documentListStyle(const QString& cellIdentifier)
{
    RecordListStyle style;
    style.cellIdentifier = cellIdentifier;
    style.rowHeight = 60;
    style.refresh = ListRefresh::onceWhenLoaded;
    style.failure = ListFailure::keepsRowsAndToasts;
    style.tableAtNavyh = true;
    style.heightLessNavBar = false;
    return style;
}

void openDocumentPage(ui::ViewController* from, const QString& url)
{
    // Without a navigation controller nothing is pushed and no page is created.
    if (ui::NavigationController* navigation = from->navigationController())
        navigation->push(new WebViewController(url), true);
}

} // namespace app
