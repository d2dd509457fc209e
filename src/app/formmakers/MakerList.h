#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace app::makerlist {

// The engine's sections and a section's rows are lists of shared makers, compared by identity;
// these answer bad indexes quietly instead of failing.

// The element at index, or none.
template <class T>
std::shared_ptr<T> at(const std::vector<std::shared_ptr<T>>& list, int index)
{
    if (index < 0 || index >= int(list.size()))
        return nullptr;
    return list[size_t(index)];
}

// The elements of the half-open range [from, to), clamped to the list.
template <class T>
std::vector<std::shared_ptr<T>> slice(const std::vector<std::shared_ptr<T>>& list, int from, int to)
{
    from = std::clamp(from, 0, int(list.size()));
    to = std::clamp(to, from, int(list.size()));
    return {list.begin() + from, list.begin() + to};
}

// The index of the element, or -1.
template <class T>
int indexOf(const std::vector<std::shared_ptr<T>>& list, const T* element)
{
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.get() == element; });
    return found == list.end() ? -1 : int(found - list.begin());
}

template <class T>
bool contains(const std::vector<std::shared_ptr<T>>& list, const T* element)
{
    return indexOf(list, element) >= 0;
}

// Inserts the given elements, less the empty ones, before index (appends them when the index is
// not inside the list).
template <class T>
void insert(std::vector<std::shared_ptr<T>>& list, const std::vector<std::shared_ptr<T>>& elements, int index)
{
    std::vector<std::shared_ptr<T>> valid;
    std::copy_if(elements.begin(), elements.end(), std::back_inserter(valid), [](const auto& e) { return e != nullptr; });
    const auto where = (index < 0 || index >= int(list.size())) ? list.end() : list.begin() + index;
    list.insert(where, valid.begin(), valid.end());
}

} // namespace app::makerlist
