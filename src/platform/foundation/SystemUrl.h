#pragma once

#include <QUrl>

#include <functional>

namespace platform {

// Asks the system to open an address with whatever handles its scheme (a "tel://" address
// places a call). The answer is not waited for: whether anything opened is not known here.
void openSystemURL(const QUrl& url);

// Replaces what opens the addresses (tests record them instead); an empty function restores the
// desktop's handler.
using SystemURLOpener = std::function<void(const QUrl&)>;
void setSystemURLOpener(SystemURLOpener opener);

} // namespace platform
