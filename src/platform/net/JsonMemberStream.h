#pragma once

#include "platform/net/ReplyBody.h"

#include <QByteArray>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace net {

// Receives the elements of one member of a reply's top-level object as they are read, so that
// a long list is never held as one JSON tree: each element is built on its own, handed over and
// dropped.
struct MemberSink {
    // The member begins; called again for a key given twice, whose last value holds. `array`
    // tells whether the value is an array: its elements follow, and `count` is their number
    // when known in advance (0 otherwise), for reserving room.
    std::function<void(bool array, std::size_t count)> begin;
    std::function<void(nlohmann::json&& element)> element;
    // When not 0, the most elements the member's array may hold: one more stops the read at
    // once, and it gives nothing, as for a body that is not JSON.
    std::size_t maxElements = 0;
};

// Reads `body` as readJsonTree does (the same values, the same refusals, but for its limit on
// memory), except that when the top-level value is an object whose member `key` is an array,
// that array's elements go to `sink` one at a time and the member reads as an empty array
// (unless it holds more than the sink's maxElements). The body is read by a JsonDocument: with
// maxElements set, a long body's array is read a batch of elements at a time and the body given
// back as it goes; otherwise the body is parsed whole, and each element built from the parser's
// values as it is handed over. The body's pieces are handed back as they are copied: it is
// empty afterwards. Safe to call on any thread.
std::optional<nlohmann::json> readStreamingMember(ReplyBody& body, std::string_view key,
                                                  const MemberSink& sink);
std::optional<nlohmann::json> readStreamingMember(const QByteArray& body, std::string_view key,
                                                  const MemberSink& sink);

} // namespace net
