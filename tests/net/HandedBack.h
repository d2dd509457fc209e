#pragma once

#include <cstddef>

// What the calling thread has handed back to the system so far: the blocks whose pages it gave
// back (madvise with MADV_DONTNEED) and their bytes, counted as the calls pass to the C library.
struct HandedBack {
    std::size_t blocks = 0;
    std::size_t bytes = 0;
};
HandedBack handedBackOnThisThread();
