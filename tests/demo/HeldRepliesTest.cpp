// The list replies the demo's server keeps written are held within their bound: the least lately
// asked goes first, a kind's go when its lists change, and one larger than the bound is not held.
#include "HeldReplies.h"

#include <QByteArray>

#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

using demo::HeldReplies;
using demo::Reply;

Reply replyOf(qsizetype size)
{
    return {200, QByteArray(size, 'r'), {}};
}

std::vector<std::string> heldOf(HeldReplies& held, const std::vector<std::string>& keys)
{
    std::vector<std::string> found;
    for (const std::string& key : keys)
        if (held.find(key))
            found.push_back(key);
    return found;
}

TEST(HeldReplies, HoldsWithinItsBoundTheLatestAskedFirst)
{
    HeldReplies held(100);
    held.keep("a\n1", replyOf(40));
    held.keep("a\n4", replyOf(40));
    ASSERT_TRUE(held.find("a\n1"));   // asked again: now the latest
    held.keep("b\n1", replyOf(40));   // past the bound: the least lately asked goes
    EXPECT_EQ(heldOf(held, {"a\n1", "a\n4", "b\n1"}), (std::vector<std::string>{"a\n1", "b\n1"}));
    EXPECT_EQ(held.bytes(), 80);

    // Kept again under its key, a reply replaces the one held.
    held.keep("b\n1", replyOf(10));
    EXPECT_EQ(held.find("b\n1")->body.size(), 10);
    EXPECT_EQ(held.bytes(), 50);

    // One larger than the bound is handed out, not held.
    held.keep("c\n1", replyOf(101));
    EXPECT_FALSE(held.find("c\n1"));
    EXPECT_EQ(held.bytes(), 50);

    // A kind's lists change: its replies go, the others stay.
    held.keep("a\n2", replyOf(20));
    held.dropStartingWith("a\n");
    EXPECT_EQ(heldOf(held, {"a\n1", "a\n2", "b\n1"}), (std::vector<std::string>{"b\n1"}));
    EXPECT_EQ(held.bytes(), 10);
}

} // namespace
