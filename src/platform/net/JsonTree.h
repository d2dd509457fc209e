#pragma once

#include "platform/net/ReplyBody.h"

#include <QByteArray>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>

namespace net {

// The most memory a reply's JSON tree may take when the body is read whole (JSON bodies of
// HttpSession, and the application's untyped replies). A reply read whole is a record or a list
// a person reads, a tree of some megabytes at the most; this leaves room for several times
// that, and holds what a body at the session's cap costs to a few times its size.
inline constexpr std::size_t kMaxReplyTreeBytes = std::size_t(64) << 20;

// What a read counted of its tree: the most the tree, the reader's buffer and the stacks of open
// containers take at once while the tree is built with its lists grown as they are read (the
// figure held to the budget; for a read refused as too large, the count that passed it) and what
// the finished tree holds.
struct TreeCount {
    std::size_t peakBytes = 0;
    std::size_t heldBytes = 0;
};

// A reply body read straight into a JSON tree, value by value as its bytes are read. The tree's
// memory is counted as it is built: every block each value takes from the allocator (a slot per
// value, each array's storage at its capacity, each object's nodes and keys, each text's
// storage, with the allocator's own header and rounding), a growing array's old and new storage
// both while it moves, the reader's buffer each text, key and number is read into (which a long
// text's storage is taken over from; it grows no further than the rest of the body can fill),
// and the stacks of the containers open, the reader's and the builder's. The read stops the
// moment the count would pass `maxBytes`, so what a body costs is bounded whatever its shape. A
// body long enough for its tree to pass `maxBytes` is counted first, without building anything,
// and its tree built only when it fits: a tree that would pass the budget takes no memory at all
// (its keys counted as new each time they are given, so a body that gives keys twice may be
// refused a little early). Such a tree's long lists take their storage at their final size,
// known from the counting, rather than growing it: the tree takes less than it was counted for,
// never more. Once freed, the storage of a long list or text goes back to the system at once
// (see takeApart).
//
// The body is accepted or refused exactly as JsonDocument accepts or refuses it, and the tree
// is the one JsonDocument::takeJson gives: a number beyond the double range is a value of no
// type, an integer beyond 64 bits a fraction, a key given twice keeps its last value.
//
// Nothing when the body is not JSON or its tree would take more than `maxBytes`. A body in
// pieces is given back a piece at a time as its tree is built: it is empty afterwards. What was
// counted goes to `count` when given. Safe to call on any thread.
std::optional<nlohmann::json> readJsonTree(ReplyBody& body, std::size_t maxBytes, TreeCount* count = nullptr);
// The same for a body in one array (left as it is).
std::optional<nlohmann::json> readJsonTree(const QByteArray& body, std::size_t maxBytes,
                                           TreeCount* count = nullptr);

// Takes a tree apart from its leaves up; the value is null afterwards. A JSON value's own
// teardown first moves each container's elements into a second storage as large, which would
// take a long list's storage over again just to free it; this takes nothing beyond the tree.
// The pages of a long list's storage and of a long text, wherever it stands (the whole value, an
// element, a member's value or key), are handed back to the system as they are freed (see
// discardContents): freed on a worker thread, they would otherwise stay with it.
void takeApart(nlohmann::json& tree);

} // namespace net
