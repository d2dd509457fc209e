#pragma once

namespace platform {

// Makes a write past the file size limit (RLIMIT_FSIZE) fail with EFBIG, as a write to a full
// disk fails, instead of ending the process: by default the system ends a process the moment it
// writes past that limit, so the old file and the message every writer keeps for a refused write
// would never be seen. Call it first thing in main(); programs this one starts get the system's
// default back.
void failWritesPastFileSizeLimit();

} // namespace platform
