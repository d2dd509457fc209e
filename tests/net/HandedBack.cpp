#include "HandedBack.h"

#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

thread_local HandedBack t_handedBack;

} // namespace

HandedBack handedBackOnThisThread()
{
    return t_handedBack;
}

// Stands in for the C library's own, which it passes the call on to: the program's definition is
// the one every caller in it reaches.
extern "C" int madvise(void* address, std::size_t length, int advice) noexcept
{
    if (advice == MADV_DONTNEED) {
        ++t_handedBack.blocks;
        t_handedBack.bytes += length;
    }
    return int(::syscall(SYS_madvise, address, length, advice));
}
