#pragma once

#include <QElapsedTimer>
#include <QImage>

// Makes, fills and frees `frames` images of a camera preview frame's size (1920 x 1080, 32 bits),
// as the camera path turns each frame into an image on the main thread; returns how long that
// took, in milliseconds. Shared by reply_bench and its peer, which runs the same loop in a
// process of its own with the allocator at its defaults.
inline double imageChurnMs(int frames = 200)
{
    QElapsedTimer timer;
    timer.start();
    unsigned sum = 0;
    for (int i = 0; i < frames; ++i) {
        QImage image(1920, 1080, QImage::Format_ARGB32);
        image.fill(QColor(i % 256, 128, 64));   // every pixel written, as a frame's conversion does
        sum += image.constBits()[image.sizeInBytes() - 1];
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // The loop's reads, kept so that no image can be left unmade.
    static volatile unsigned sink;
    sink = sum;
    return ms;
}
