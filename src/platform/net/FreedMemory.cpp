/*
 * Counts every release request in an atomic, and trims the C library's heap with malloc_trim only
 * on glibc outside the address sanitizer. discardContents hands whole pages inside a block back
 * with madvise.
 */
#include "platform/net/FreedMemory.h"
#include "platform/net/AddressSanitizer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#if defined(__GLIBC__) && !defined(OA_ADDRESS_SANITIZER)
#include <malloc.h>
// Elsewhere releaseFreedMemory only counts.
#define OA_TRIM_HEAP 1
#endif

namespace net {

namespace {

std::atomic<std::size_t> g_releases{0};

} // namespace

void releaseFreedMemory()
{
    ++g_releases;
#if defined(OA_TRIM_HEAP)
    ::malloc_trim(0);
#endif
}

std::size_t freedMemoryReleases()
{
    return g_releases.load();
}

void discardContents(void* data, std::size_t bytes)
{
    // Room kept at the front for the allocator's links in a freed block.
    constexpr std::uintptr_t kFrontBytes = 64;
    static const std::uintptr_t page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    if (bytes <= kFrontBytes + 2 * page)
        return;
    // With 4096-byte pages, start 0x1010 and 20000 bytes: first 0x2000, last 0x5000, so three
    // pages go back.
    const std::uintptr_t first = (start + kFrontBytes + page - 1) & ~(page - 1);
    const std::uintptr_t last = (start + bytes) & ~(page - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

} // namespace net
