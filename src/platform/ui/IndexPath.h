#pragma once

#include <QHashFunctions>

#include <compare>
#include <cstddef>
#include <functional>

namespace ui {

// A (section, row) pair addressing a row of a table or an item of a collection.
struct IndexPath {
    int section = 0;
    int row = 0;

    // Collections call the second number the item.
    int item() const { return row; }

    friend bool operator==(const IndexPath&, const IndexPath&) = default;
    friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

inline size_t qHash(const IndexPath& path, size_t seed = 0) noexcept
{
    return qHashMulti(seed, path.section, path.row);
}

} // namespace ui

template <>
struct std::hash<ui::IndexPath> {
    std::size_t operator()(const ui::IndexPath& path) const noexcept
    {
        const auto key = (static_cast<unsigned long long>(static_cast<unsigned>(path.section)) << 32)
            | static_cast<unsigned>(path.row);
        return std::hash<unsigned long long>{}(key);
    }
};
