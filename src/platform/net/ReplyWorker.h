#pragma once

#include <functional>

namespace net {

// The one thread on which the net layer reads large reply bodies and takes large values apart,
// one piece of work after another in the order given. A pool of threads would build and free
// trees on several threads at once, each thread with a heap of its own in the C library's
// allocator, and a heap keeps the memory last freed at its top for the process (only the main
// thread's heap is ever cut back on request): ten large replies at once left each of several
// heaps tens of MiB larger. On one thread there is one such heap, whatever comes at once.
//
// Reads run in the order given, so a read waits for those given before it (see reply_bench for
// what the tenth of ten large replies at once waits). Work that frees memory goes before the
// reads still waiting (in the order given among itself): a value is taken apart as soon as the
// read running now is done, rather than after every reply that arrived with it has been built
// beside it. The thread lives as long as the program; when the application object goes, the work
// given so far is finished first.
class ReplyWorker {
public:
    // Work that reads a body and delivers what it read.
    static void read(std::function<void()> work);
    // Work that frees memory, and delivers nothing.
    static void release(std::function<void()> work);
    // Whether nothing is running or waiting there now (for benches and tests that wait for it).
    static bool idle();

private:
    static void start(std::function<void()> work, int priority);
};

} // namespace net
