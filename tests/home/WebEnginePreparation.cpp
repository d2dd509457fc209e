#include "platform/web/Preparation.h"

// The web engine wants its attributes before the test main makes the QApplication.
[[maybe_unused]] static const bool s_webPrepared = (web::prepareBeforeApplication(), true);

// The web engine's teardown frees an object through a base of another size and keeps
// allocations alive until exit; neither is ours, so this binary turns those two checks off.
extern "C" __attribute__((used)) const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0:detect_leaks=0";
}
