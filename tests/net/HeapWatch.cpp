/*
 * Under the address sanitizer, installs allocator hooks once and, while heapUseOf runs a call,
 * tallies the blocks the calling thread takes and frees into a thread-local HeapUse. The hooks
 * ignore every thread and moment outside that window, and peakBytes clamps a negative running
 * balance to zero.
 */
#include "HeapWatch.h"

#if defined(OA_ADDRESS_SANITIZER)

#include <gtest/gtest.h>

#include <algorithm>

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                                         void (*freeHook)(const volatile void*));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* block);

namespace {

thread_local bool t_watched = false;
thread_local HeapUse t_use;

// Rounds as the header says: a 40-byte request gives 40+8+15=63, masked to 48; a 20-byte request
// and a 0-byte one both give 32.
std::ptrdiff_t blockBytes(std::size_t request)
{
    return std::ptrdiff_t(std::max<std::size_t>(32, (request + 8 + 15) & ~std::size_t(15)));
}

void noteBlock(const volatile void*, std::size_t bytes)
{
    if (!t_watched)
        return;
    t_use.largestRequest = std::max(t_use.largestRequest, bytes);
    t_use.heldBytes += blockBytes(bytes);
    t_use.peakBytes = std::max(t_use.peakBytes, std::size_t(std::max<std::ptrdiff_t>(0, t_use.heldBytes)));
}

// Called before the block is freed, while the allocator still knows its size.
void noteFree(const volatile void* block)
{
    if (t_watched && block)
        t_use.heldBytes -= blockBytes(__sanitizer_get_allocated_size(block));
}

} // namespace

HeapUse heapUseOf(const std::function<void()>& call)
{
    // Installed once by the static's initializer; the hooks then stay on, gated only by t_watched.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(noteBlock, noteFree) != 0;
    EXPECT_TRUE(installed);
    t_use = {};
    t_watched = true;
    call();
    t_watched = false;
    return t_use;
}

#endif
