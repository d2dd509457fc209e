#pragma once

// The size of a JSON reply, told before it is written: a route whose reply grows with what is
// filed bounds it by this, so that past the total of what connections are owed a reply that could
// not be sent is refused before it is built.

#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <string_view>

namespace demo {

// At least the size of value.dump(): exact but for numbers, each counted at the most a number
// takes.
qint64 jsonBound(const nlohmann::json& value);
// The size of `text` written as the contents of a JSON string, its quotes not counted.
qint64 jsonTextSize(std::string_view text);

} // namespace demo
