/*
 * Stores a scroll view's paging hook and plain-table flag as dynamic properties on the scroll view
 * itself; the hook property holds the id returned by addOffsetObserver, so that the observer can
 * be removed later.
 */
#include "app/widgets/paging/PagingScrollHook.h"

#include "platform/ui/ScrollView.h"

#include <QVariant>

namespace app {

namespace {

// The id of the scroll view's offset observer that runs the handle.
const char* const kHookProperty = "paging_handle";
// An absent property reads as false.
const char* const kPlainProperty = "paging_isTableViewPlain";

} // namespace

bool hasPaging_handle(const ui::ScrollView* scrollView)
{
    return scrollView && scrollView->property(kHookProperty).isValid();
}

void setPaging_handle(ui::ScrollView* scrollView, PagingScrollHandle handle)
{
    if (!scrollView)
        return;
    const QVariant previous = scrollView->property(kHookProperty);
    // The old observer goes first, or both would run on every offset change.
    if (previous.isValid()) {
        scrollView->removeOffsetObserver(previous.toInt());
        scrollView->setProperty(kHookProperty, QVariant());
    }
    // An empty handle stops here, leaving no property, so hasPaging_handle then returns false.
    if (handle)
        scrollView->setProperty(kHookProperty, scrollView->addOffsetObserver(std::move(handle)));
}

bool isTableViewPlain(const ui::ScrollView* scrollView)
{
    return scrollView && scrollView->property(kPlainProperty).toBool();
}

void setIsTableViewPlain(ui::ScrollView* scrollView, bool plain)
{
    if (scrollView)
        scrollView->setProperty(kPlainProperty, plain);
}

} // namespace app
