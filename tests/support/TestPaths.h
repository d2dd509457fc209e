#pragma once

#include <QString>

namespace testsupport {

// A path given relative to the folder of the running test binary, made absolute. The build
// passes such relative paths (to the test sources, to the stand-in server) rather than absolute
// ones, so that the compiled tests read the same in every checkout and a fresh clone in another
// folder still hits the compiler cache.
QString besideTests(const char* relative);

} // namespace testsupport
