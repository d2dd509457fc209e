#pragma once

#include "platform/net/AddressSanitizer.h"

#include <cstddef>
#include <functional>

// What the calling thread took from the allocator while a call ran, each block counted as the C
// library's allocator makes it (the request and an 8-byte header, rounded up to 16, at least 32):
// the largest request, the most it held at once beyond what it held when the call began, and
// what it still held when the call returned (beyond the same). Only under the address sanitizer,
// whose allocator tells of every block as it is taken and freed.
struct HeapUse {
    std::size_t largestRequest = 0;
    std::size_t peakBytes = 0;
    std::ptrdiff_t heldBytes = 0;
};

#if defined(OA_ADDRESS_SANITIZER)
HeapUse heapUseOf(const std::function<void()>& call);
#endif
