#include "HandedBack.h"
#include "platform/net/JsonTree.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Taking a tree apart hands back the pages of every long text and long list's storage, wherever
// it stands: the whole value, an element, a member's value or key, deep inside. Short ones are
// only freed. (The block's first bytes and its last part page stay with the allocator.)
TEST(JsonTree, TakingATreeApartHandsBackEveryLongTextWhereverItStands)
{
    const std::string text(4 << 20, 'x');
    const std::string shortText(1000, 'y');
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    struct Case {
        const char* label;
        json tree;
        std::size_t blocks;   // the long ones
        std::size_t bytes;    // theirs together
    };
    const std::size_t list = 40000 * sizeof(json);
    const Case cases[] = {
        {"the whole value", text, 1, text.size()},
        {"a list's element", json::array({text}), 1, text.size()},
        {"a member's value", json{{"data", text}}, 1, text.size()},
        {"among short values", json::array({1, shortText, text, nullptr, json::object(), json::array()}), 1,
         text.size()},
        {"deep inside", json{{"a", json::array({json{{"b", json::array({text, json{{"c", text}}})}}})}}, 2,
         2 * text.size()},
        {"a member's key", json{{text, 1}}, 1, text.size()},
        {"a long list's storage", json(std::vector<int>(40000, 1)), 1, list},
        {"short texts only", json{{"data", shortText}, {"list", json::array({shortText})}}, 0, 0},
    };
    for (const Case& c : cases) {
        json tree = c.tree;
        const HandedBack before = handedBackOnThisThread();
        net::takeApart(tree);
        const HandedBack after = handedBackOnThisThread();

        EXPECT_TRUE(tree.is_null()) << c.label;
        EXPECT_EQ(after.blocks - before.blocks, c.blocks) << c.label;
        EXPECT_GE(after.bytes - before.bytes + c.blocks * 3 * page, c.bytes) << c.label;
    }
}

} // namespace
