/*
 * Zeroes, in place, every argument after the program name that equals the given bytes; an empty
 * value changes nothing.
 */
#include "platform/foundation/ProcessArguments.h"

#include <cstring>

namespace platform {

void eraseArgument(int argc, char** argv, const QByteArray& value)
{
    if (value.isEmpty())
        return;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] && value == argv[i])
            std::memset(argv[i], 0, std::strlen(argv[i]));
    }
}

} // namespace platform
