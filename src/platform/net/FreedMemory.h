#pragma once

#include <cstddef>

namespace net {

// Hands the memory the allocator keeps once a large body or value is freed back to the system:
// the allocator would otherwise keep it for the process, and one large reply would leave the
// program that much bigger. It walks the allocator's whole heap, so it belongs on a worker
// thread. It only asks: the allocator's settings are the program's, left at their defaults (a
// setting made for a reply's sake would tax every allocation of every thread). Called only on
// the net layer's one worker thread (see ReplyWorker), where large bodies are read and large
// values freed: no two trims ever run at once, and each call trims once, there and then.
// Nothing under the address sanitizer, whose own allocator holds the memory (the C library's is
// never set up there).
void releaseFreedMemory();
// How many times releaseFreedMemory has been called (under the address sanitizer too), for the
// benches and tests that count what a reply costs.
std::size_t freedMemoryReleases();

// Hands back to the system, now, the whole pages inside a block of `bytes` at `data` that its
// owner is about to free and will not read again: their contents are gone (they read as zeros
// if the block is ever read). The allocator that takes the block back keeps its memory for the
// process when it lies at the top of a worker thread's heap, whatever it is asked; pages handed
// back before the block is freed are given back all the same. The block's first and last bytes,
// where the allocator keeps its own records, are left as they are.
void discardContents(void* data, std::size_t bytes);

} // namespace net
