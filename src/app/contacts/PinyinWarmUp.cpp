#include "app/contacts/PinyinWarmUp.h"

#include "app/widgets/PinyinSortString.h"
#include "platform/foundation/Background.h"

#include <atomic>

namespace app {

namespace {

std::atomic<bool> g_ready{false};

} // namespace

bool isPinyinReady()
{
    return g_ready.load(std::memory_order_acquire);
}

void whenPinyinReady(QObject* context, std::function<void()> then)
{
    if (isPinyinReady()) {
        then();
        return;
    }
    platform::inBackground(
        context,
        [] {
            // The first call builds the tables; an empty name then adds nothing to them, so the
            // main thread is never racing this one over them.
            PinyinSortString::transform(QString());
            g_ready.store(true, std::memory_order_release);
        },
        std::move(then));
}

} // namespace app
