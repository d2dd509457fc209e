/*
 * Checks that eraseArgument blanks the matching argv string in its own buffer and leaves the other
 * arguments untouched.
 */
#include "platform/foundation/ProcessArguments.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ProcessArguments, TheLinkIsErasedInPlaceAndNothingElse)
{
    std::string program = "oa-client", set = "--set", value = "server.production.host=h",
                link = "oaclient://login?mobile=1&token=SECRET";
    char* argv[] = {program.data(), set.data(), value.data(), link.data(), nullptr};
    platform::eraseArgument(4, argv, "oaclient://login?mobile=1&token=SECRET");
    EXPECT_STREQ(argv[0], "oa-client");
    EXPECT_STREQ(argv[2], "server.production.host=h");
    // This reads the whole original buffer, not just up to the first NUL, so any secret bytes left
    // past the terminator would still be found.
    EXPECT_EQ(std::string(link.data(), link.size()).find("SECRET"), std::string::npos);
    EXPECT_EQ(std::strlen(argv[3]), 0u);
}

} // namespace
