/*
 * Parses a JSON number token as a double in the C locale, whatever the program's locale.
 */
#include "platform/net/JsonEvents.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace net {

double jsonTokenDouble(const std::string& token)
{
    // Built once, on the first call, then reused.
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return ::strtod_l(token.c_str(), nullptr, c);
}

} // namespace net
