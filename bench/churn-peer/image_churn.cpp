// The yardstick of reply_bench's image churn: the same loop in a program that links nothing of
// ours, so that the allocator is at its defaults. Prints the best of `runs` timings.
#include "../ImageChurn.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    double best = 0;
    for (int run = 0; run < runs; ++run) {
        const double ms = imageChurnMs();
        best = run == 0 ? ms : std::min(best, ms);
    }
    std::printf("image-churn-ms %.1f\n", best);
    return 0;
}
