#pragma once

#include <QByteArray>

namespace platform {

// Overwrites, in the process's own argument memory, every argument equal to `value`, so that
// it no longer shows in the process list or /proc/<pid>/cmdline for as long as the program
// runs (a deep link carries a session token). Read the arguments before calling this.
void eraseArgument(int argc, char** argv, const QByteArray& value);

} // namespace platform
