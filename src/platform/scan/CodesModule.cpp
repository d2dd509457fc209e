#include "platform/scan/CodesModule.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Plugin.h"

namespace scan {

CodesApi* CodesModule::api()
{
    // The loader logs why a module could not be had.
    return platform::Plugin::api<CodesApi, CodesLog>(
        QStringLiteral("codes"), "oaCodes", [](const QString& line) { platform::log::warning(line); });
}

} // namespace scan
