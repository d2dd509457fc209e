#pragma once

#include "platform/foundation/KeyedArchive.h"

#include <QString>

#include <optional>

namespace app {

// One entry of a frequent list (reviewers here, agents in the delegation screens).
struct ChangyongBook {
    using Text = std::optional<QString>;

    // Made only with all four values; there is no empty entry.
    ChangyongBook(Text name, Text company, Text number, Text dept);

    Text company;
    Text name;
    Text number;
    Text dept;

    // The class recorded for each entry in the archive.
    static QString archiveClassName();
    // Archived under "Name", "Company", "Number", "Dept" in that order; an absent value is
    // written as the null object.
    platform::ArchiveValue encode() const;
    // Each key that is missing, null or not a text reads as the empty text, so an entry saved
    // with an absent field comes back with "" in it. Nothing when `value` is not an entry.
    static std::optional<ChangyongBook> decode(const platform::ArchiveValue& value);

    bool operator==(const ChangyongBook&) const = default;
};

} // namespace app
