#pragma once

#include <QByteArray>

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace net::jsonnumbers {

// A copy of `body` in which every number a strict parser refuses for its size is made
// readable: an integer beyond 64 bits becomes a fraction (as JSON readers commonly take it),
// and a number beyond the double range becomes a null whose order among the document's nulls
// goes into `untyped`. Anything else, malformed numbers included, is copied as it is, for the
// parser to judge. Nothing when no number needed rewriting.
std::optional<QByteArray> rewriteNumbers(const QByteArray& body, std::vector<std::size_t>& untyped);

// A well-formed JSON number token whose value is beyond the double range (which rewriteNumbers
// makes a null); false for anything else, malformed tokens included.
bool beyondDoubleRange(std::string_view token);

} // namespace net::jsonnumbers
