/*
 * Checks net::ReplyBody against a std::string built from the same arrivals. Whatever sizes are
 * appended, its size, its joined copy and both kinds of iteration must give back exactly those
 * bytes. A byte search must reach every piece, and a copy must take further appends without
 * changing the body it came from.
 */
#include "platform/net/ReplyBody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Iterates from begin(release) to the static end(). With release true the body is expected to be
// empty afterwards, so only one releasing pass can read it.
std::string readAll(net::ReplyBody& body, bool release)
{
    return std::string(body.begin(release), net::ReplyBody::end());
}

TEST(ReplyBody, ReadsBackWhatArrivedWhateverThePieces)
{
    // Arrivals of these sizes: tiny ones fill a piece, large ones start their own.
    const std::vector<std::vector<qsizetype>> cases{
        {}, {1}, {3, 5, 7}, {1024 * 1024}, {1024 * 1024 + 1}, {700 * 1024, 700 * 1024, 10},
        {1, 3 * 1024 * 1024, 1},
    };
    for (const auto& sizes : cases) {
        net::ReplyBody body;
        std::string expected;
        for (qsizetype size : sizes) {
            std::string part;
            // Each byte is 'a' plus its offset in the whole body modulo 26, so bytes misplaced
            // across arrivals show up; offset 27, for instance, is 'b'.
            for (qsizetype i = 0; i < size; ++i)
                part += char('a' + (expected.size() + std::size_t(i)) % 26);
            body.append(part.data(), qsizetype(part.size()));
            expected += part;
        }
        const std::string label = std::to_string(sizes.size()) + " arrivals, " + std::to_string(expected.size()) + " bytes";
        EXPECT_EQ(body.size(), qsizetype(expected.size())) << label;
        EXPECT_EQ(body.joined().toStdString(), expected) << label;
        // The non-releasing pass has to come first, because the releasing one leaves nothing for a
        // later read.
        EXPECT_EQ(readAll(body, false), expected) << label;
        EXPECT_EQ(body.size(), qsizetype(expected.size())) << label;   // a plain pass keeps it
        EXPECT_EQ(readAll(body, true), expected) << label;
        EXPECT_TRUE(body.isEmpty()) << label;                          // a releasing one does not
    }
}

TEST(ReplyBody, FindsAByteInAnyPieceAndSharesPiecesWithItsCopies)
{
    net::ReplyBody body;
    body.append("abc", 3);
    body.append(std::string(2 * 1024 * 1024, 'x').data(), 2 * 1024 * 1024);
    EXPECT_FALSE(body.contains('\0'));
    const char nul = '\0';
    body.append(&nul, 1);
    EXPECT_TRUE(body.contains('\0'));

    net::ReplyBody copy = body;
    copy.append("tail", 4);                        // never written into the shared last piece
    EXPECT_EQ(body.size(), 3 + 2 * 1024 * 1024 + 1);
    EXPECT_EQ(readAll(body, true).size(), std::size_t(3 + 2 * 1024 * 1024 + 1));
    EXPECT_EQ(copy.joined().right(5), QByteArray("\0tail", 5));

    EXPECT_EQ(net::ReplyBody(QByteArray("whole")).joined(), "whole");
    EXPECT_TRUE(net::ReplyBody(QByteArray()).isEmpty());
}

} // namespace
