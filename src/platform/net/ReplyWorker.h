#pragma once

#include <functional>
#include <memory>

namespace net {

// The one thread on which the net layer reads large reply bodies and takes large values apart,
// one piece of work after another. A pool of threads would build and free trees on several
// threads at once, each thread with a heap of its own in the C library's allocator, and a heap
// keeps the memory last freed at its top for the process (only the main thread's heap is ever
// cut back on request): ten large replies at once left each of several heaps tens of MiB larger.
// On one thread there is one such heap, whatever comes at once.
//
// Reads run in the order given, each in its turn: a read hands its turn to the delivery of what
// it read, and the next read starts once the turn is let go, after the completion has run and
// has given back what it does not keep. So a heap holds one large value at a time rather than
// the one being read beside the one being used, and what one tree leaves free is what the next
// one is built in. A read waits for those given before it (see reply_bench for what the tenth of
// ten large replies at once waits). Work that frees memory goes before the reads still waiting,
// in the order given among itself. The thread lives as long as the program; when the application
// object goes, the work running or waiting there is finished first, and reads not yet started
// are dropped (their deliveries would be dropped all the same).
class ReplyWorker {
public:
    // A read's turn: the next read starts once every copy of it is gone.
    using Turn = std::shared_ptr<void>;

    // Work that reads a body and delivers what it read, with its turn.
    static void read(std::function<void(Turn turn)> work);
    // Work that frees memory, and delivers nothing.
    static void release(std::function<void()> work);
    // Whether nothing is running or waiting there now (for benches and tests that wait for it);
    // a read whose turn is still held by its delivery counts as done.
    static bool idle();

private:
    static void start(std::function<void()> work, int priority);
    static void startNextRead();
};

} // namespace net
