#pragma once

// The day count of a trip span, as both the trip and the trip-extension forms ask for it: the
// dates ("FDate", "TDate", yyyy/MM/dd) and times ("FTime", "TTime", HH:mm) sent, whole calendar
// days, half a day off for a start from noon on and for an end by noon, never under half a day.

#include "DemoServer.h"

#include <variant>

namespace demo {

// The days, or the refusal of a span that does not read or ends before it starts.
std::variant<double, Reply> tripDays(const Request& request);

// Days as the forms write them: "2", "2.5".
std::string daysText(double days);

} // namespace demo
