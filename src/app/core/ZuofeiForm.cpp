#include "app/core/ZuofeiForm.h"

namespace app {

void parseZuofeiForm(const AppResponse& response, const Failure& failure,
                     const std::function<void(const ZuofeiForm&)>& success)
{
    // Decodes the whole dictionary as it is: a reply naming neither field still gives a target,
    // whose two fields are then sent as empty texts.
    const auto target = decodeModel<ZuofeiForm>(response.json);
    if (!target)
        return failure(-1, kDecodeErrorMessage);
    success(*target);
}

} // namespace app
