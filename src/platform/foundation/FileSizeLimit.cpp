#include "platform/foundation/FileSizeLimit.h"

#include <signal.h>

namespace platform {

namespace {

void onFileSizeSignal(int)
{
}

} // namespace

void failWritesPastFileSizeLimit()
{
    // Caught rather than ignored: an ignored signal stays ignored in every program started from
    // this one (the web engine's helpers, a browser opened for a link), a caught one goes back to
    // the default there. The write itself fails with EFBIG either way.
    struct sigaction action {};
    action.sa_handler = onFileSizeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGXFSZ, &action, nullptr);
}

} // namespace platform
