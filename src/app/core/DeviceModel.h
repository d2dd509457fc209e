#pragma once

#include <QString>

namespace app {

// The phone model name sent as "PhoneSystemModel": the hardware identifier looked up in the
// model table, or the identifier itself when the table does not know it.
QString deviceModelName();
QString modelNameForIdentifier(const QString& identifier);

} // namespace app
