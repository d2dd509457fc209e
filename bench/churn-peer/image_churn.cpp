// The yardstick of reply_bench's image churn: the same loop in a program that links nothing of
// ours, so that the allocator is at its defaults. Prints how long it took and how many frames
// were mapped each on their own.
#include "../ImageChurn.h"

#include <cstdio>

int main()
{
    const ImageChurn churn = imageChurn();
    std::printf("image-churn-ms %.1f frames-mapped %d\n", churn.ms, churn.framesMapped);
    return 0;
}
