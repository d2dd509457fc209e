#include "platform/scan/CodesModule.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Plugin.h"

#include <atomic>

namespace scan {

CodesApi* CodesModule::api()
{
    static std::atomic<CodesApi*> loaded{nullptr};
    if (CodesApi* api = loaded.load(std::memory_order_acquire))
        return api;
    // The loader logs why a module could not be had.
    auto* entry = platform::Plugin::entryAs<OaCodesEntry>(QStringLiteral("codes"), "oaCodes");
    if (!entry)
        return nullptr;
    CodesApi* api = entry([](const QString& line) { platform::log::warning(line); });
    loaded.store(api, std::memory_order_release);
    return api;
}

} // namespace scan
