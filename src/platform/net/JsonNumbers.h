#pragma once

#include <QByteArray>

#include <cstddef>
#include <optional>
#include <vector>

namespace net::jsonnumbers {

// A copy of `body` in which every number a strict parser refuses for its size is made
// readable: an integer beyond 64 bits becomes a fraction (as JSON readers commonly take it),
// and a number beyond the double range becomes a null whose order among the document's nulls
// goes into `untyped`. Anything else, malformed numbers included, is copied as it is, for the
// parser to judge. Nothing when no number needed rewriting.
std::optional<QByteArray> rewriteNumbers(const QByteArray& body, std::vector<std::size_t>& untyped);

} // namespace net::jsonnumbers
