#include "platform/net/FreedMemory.h"
#include "platform/net/AddressSanitizer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#if defined(__GLIBC__) && !defined(OA_ADDRESS_SANITIZER)
#include <malloc.h>
#define OA_TRIM_HEAP 1
#endif

namespace net {

#if defined(OA_TRIM_HEAP)

namespace {

// Calls not yet served by a trim; the thread whose call finds none is the one that trims.
std::atomic<std::size_t> g_waiting{0};

} // namespace

void releaseFreedMemory()
{
    std::size_t served = g_waiting.fetch_add(1) + 1;
    if (served > 1)
        return;   // the trim running now goes round once more for this call
    for (;;) {
        ::malloc_trim(0);
        const std::size_t left = g_waiting.fetch_sub(served) - served;
        if (left == 0)
            return;
        served = left;   // freed during that trim: once more for all of them
    }
}

#else

void releaseFreedMemory()
{
}

#endif

void discardContents(void* data, std::size_t bytes)
{
    // Room kept at the front for the allocator's links in a freed block.
    constexpr std::uintptr_t kFrontBytes = 64;
    static const std::uintptr_t page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    if (bytes <= kFrontBytes + 2 * page)
        return;
    const std::uintptr_t first = (start + kFrontBytes + page - 1) & ~(page - 1);
    const std::uintptr_t last = (start + bytes) & ~(page - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

} // namespace net
