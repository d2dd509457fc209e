#include "platform/net/FreedMemory.h"

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define OA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OA_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(__GLIBC__) && !defined(OA_ADDRESS_SANITIZER)
#include <malloc.h>
#define OA_TRIM_HEAP 1
#endif

namespace net {

#if defined(OA_TRIM_HEAP)

namespace {

// The allocator set up as the program loads, so that a large reply's memory goes back once it
// is freed. A reply's tree is built and freed on worker threads, each with a heap of its own,
// and the topmost free memory of a worker's heap goes back only as it is freed (a trim never
// reaches it). So: blocks from 1 MiB on are mapped each on their own (the storage of a long
// list doubles as it grows, and each old block goes straight back), which also holds the
// threshold past which a heap's top is given back at its default, rather than letting it grow
// with the largest block ever freed; and a small block is merged with its free neighbours as it
// is freed, without the fast bins that would keep a freed tree's millions of small blocks
// apart until a trim merged them all, holding the heap's lock as long.
[[maybe_unused]] const bool g_allocatorSetUp = [] {
    ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
    ::mallopt(M_MXFAST, 0);
    return true;
}();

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

} // namespace net
