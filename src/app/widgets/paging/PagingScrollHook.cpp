#include "app/widgets/paging/PagingScrollHook.h"

#include "platform/ui/ScrollView.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

namespace app {

namespace {

const QString kHookName = QStringLiteral("paging_handle");
const char* const kPlainProperty = "paging_isTableViewPlain";

// Stands in as the scroll view's delegate: tells the real delegate everything first, then
// runs the handle after each scroll.
class PagingScrollHookProxy : public QObject, public ui::ScrollViewDelegate {
public:
    PagingScrollHookProxy(ui::ScrollView* scrollView, PagingScrollHandle handle)
        : QObject(scrollView), m_original(scrollView->scrollDelegate()), m_handle(std::move(handle))
    {
        setObjectName(kHookName);
    }

    ui::ScrollViewDelegate* original() const { return m_original.get(); }
    void setHandle(PagingScrollHandle handle) { m_handle = std::move(handle); }

    void didScroll(ui::ScrollView& s) override
    {
        QPointer<PagingScrollHookProxy> self(this);
        if (auto* d = m_original.get())
            d->didScroll(s);
        if (self && m_handle) {
            const PagingScrollHandle handle = m_handle; // the handle may replace itself
            handle(s);
        }
    }
    void willBeginDragging(ui::ScrollView& s) override
    {
        if (auto* d = m_original.get())
            d->willBeginDragging(s);
    }
    void didEndDragging(ui::ScrollView& s, bool willDecelerate) override
    {
        if (auto* d = m_original.get())
            d->didEndDragging(s, willDecelerate);
    }
    void willBeginDecelerating(ui::ScrollView& s) override
    {
        if (auto* d = m_original.get())
            d->willBeginDecelerating(s);
    }
    void didEndDecelerating(ui::ScrollView& s) override
    {
        if (auto* d = m_original.get())
            d->didEndDecelerating(s);
    }
    void didEndScrollingAnimation(ui::ScrollView& s) override
    {
        if (auto* d = m_original.get())
            d->didEndScrollingAnimation(s);
    }

private:
    ui::WeakProtocolRef<ui::ScrollViewDelegate> m_original;
    PagingScrollHandle m_handle;
};

PagingScrollHookProxy* findHook(const ui::ScrollView* scrollView)
{
    if (!scrollView)
        return nullptr;
    return scrollView->findChild<PagingScrollHookProxy*>(kHookName, Qt::FindDirectChildrenOnly);
}

} // namespace

bool hasPaging_handle(const ui::ScrollView* scrollView)
{
    return findHook(scrollView) != nullptr;
}

void setPaging_handle(ui::ScrollView* scrollView, PagingScrollHandle handle)
{
    if (!scrollView)
        return;
    PagingScrollHookProxy* hook = findHook(scrollView);
    if (!handle) {
        if (!hook)
            return;
        if (scrollView->scrollDelegate() == hook)
            scrollView->setScrollDelegate(hook->original());
        delete hook;
        return;
    }
    if (hook && scrollView->scrollDelegate() == hook) {
        hook->setHandle(std::move(handle));
        return;
    }
    // A hook the page has since replaced with a delegate of its own is stale: start again.
    delete hook;
    hook = new PagingScrollHookProxy(scrollView, std::move(handle));
    scrollView->setScrollDelegate(hook);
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
