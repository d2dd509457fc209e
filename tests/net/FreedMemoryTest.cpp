#include "platform/net/FreedMemory.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// A block about to be freed gives back the whole pages inside it, and only those: its first
// bytes (where the allocator keeps its links once the block is freed) and whatever lies past
// its last whole page keep their contents, and a block too small to hold a page past its front
// is left as it is.
TEST(FreedMemory, ABlockGivesBackTheWholePagesInsideItAndKeepsItsEdges)
{
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    struct Case {
        std::size_t bytes;
        std::size_t offset;   // of the block from the start of a page
    };
    const Case cases[] = {
        {8 << 20, 16}, {8 << 20, 0}, {(1 << 20) + 123, 4000}, {3 * page, 16}, {page + 100, 16}, {64, 16},
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.bytes) + " bytes at " + std::to_string(c.offset);
        const std::unique_ptr<unsigned char[]> room(new unsigned char[c.bytes + 2 * page]);
        const auto roomStart = reinterpret_cast<std::uintptr_t>(room.get());
        unsigned char* const block =
            reinterpret_cast<unsigned char*>(((roomStart + page - 1) & ~std::uintptr_t(page - 1)) + c.offset);
        for (std::size_t i = 0; i < c.bytes; ++i)
            block[i] = static_cast<unsigned char>(1 + i % 251);

        net::discardContents(block, c.bytes);

        std::size_t kept = 0;
        std::size_t cleared = 0;
        bool frontKept = true;
        bool tailKept = true;
        for (std::size_t i = 0; i < c.bytes; ++i) {
            const bool same = block[i] == static_cast<unsigned char>(1 + i % 251);
            const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(block + i);
            const bool inWholePageInside = (at & ~std::uintptr_t(page - 1)) >= reinterpret_cast<std::uintptr_t>(block) + 64
                && (at | (page - 1)) < reinterpret_cast<std::uintptr_t>(block) + c.bytes;
            if (i < 64)
                frontKept = frontKept && same;
            if (!inWholePageInside)
                tailKept = tailKept && same;
            if (same)
                ++kept;
            else if (block[i] == 0 && inWholePageInside)
                ++cleared;
        }
        EXPECT_TRUE(frontKept) << label;
        EXPECT_TRUE(tailKept) << label;
        EXPECT_EQ(kept + cleared, c.bytes) << label;   // nothing else changed
        if (c.bytes >= 3 * page)
            EXPECT_GT(cleared, 0u) << label;
        else
            EXPECT_EQ(cleared, 0u) << label;
    }
}

} // namespace
