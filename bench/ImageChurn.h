#pragma once

#include <QElapsedTimer>
#include <QImage>

#include <malloc.h>

// What the churn took: how long, in milliseconds, and how many of its frames the allocator
// mapped each on its own (fresh pages, zero-filled one by one, however warm the heap) rather than
// serving from memory it had: the count tells the allocator's choice apart from how costly a
// machine makes a fresh page.
struct ImageChurn {
    double ms = 0;
    int framesMapped = 0;
};

// Makes, fills and frees `frames` images of a camera preview frame's size (1920 x 1080, 32 bits),
// as the camera path turns each frame into an image on the main thread. Shared by reply_bench and
// its peer, which runs the same loop in a process of its own with the allocator at its defaults.
inline ImageChurn imageChurn(int frames = 200)
{
    ImageChurn churn;
    QElapsedTimer timer;
    timer.start();
    unsigned sum = 0;
    for (int i = 0; i < frames; ++i) {
        const std::size_t mappedBefore = ::mallinfo2().hblkhd;
        QImage image(1920, 1080, QImage::Format_ARGB32);
        if (::mallinfo2().hblkhd >= mappedBefore + std::size_t(image.sizeInBytes()))
            ++churn.framesMapped;
        image.fill(QColor(i % 256, 128, 64));   // every pixel written, as a frame's conversion does
        sum += image.constBits()[image.sizeInBytes() - 1];
    }
    churn.ms = double(timer.nsecsElapsed()) / 1e6;
    // The loop's reads, kept so that no image can be left unmade.
    [[maybe_unused]] static volatile unsigned sink;
    sink = sum;
    return churn;
}
