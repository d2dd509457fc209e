#pragma once

#include <gtest/gtest.h>

namespace ui {
class TextView;
}

namespace probes {

// Whether a text view shows every line of its text as it is laid out now: the last line ends
// inside the view and nothing is scrolled out of sight. The failure says how far it reaches.
::testing::AssertionResult showsEveryLine(const ui::TextView* view);

} // namespace probes
