/*
 * Keeps one process-wide allowance and, once the hook is installed, makes every flow layout's
 * content at least as tall as its bounds less that allowance.
 */
#include "app/widgets/paging/PagingContentSize.h"

#include "platform/foundation/MainQueue.h"
#include "platform/ui/FlowLayout.h"

#include <algorithm>

namespace app {

namespace {

std::optional<double>& allowance()
{
    static std::optional<double> value;
    return value;
}

} // namespace

std::optional<double> paging_contentSizeAllowance()
{
    return allowance();
}

void setPaging_contentSizeAllowance(std::optional<double> value)
{
    allowance() = value;
}

void installContentSizeHook()
{
    platform::MainQueue::once(QStringLiteral("app.paging.contentSizeHook"), [] {
        ui::FlowLayout::setContentSizeHook([](const QSizeF& computed, const QSizeF& bounds) {
            const std::optional<double> room = allowance();
            // An unset, zero, negative or NaN allowance leaves the layout's size untouched.
            if (!room || !(*room > 0))
                return computed;
            // E.g. computed height 300, bounds 600, allowance 44: the height becomes max(300, 556)
            // = 556; the width never changes.
            return QSizeF(computed.width(), std::max(computed.height(), bounds.height() - *room));
        });
    });
}

} // namespace app
