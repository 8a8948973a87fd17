// Index searches over read-only lists (anything indexable with a size).
#pragma once

#include <cstddef>
#include <functional>
#include <ranges>
#include <utility>

namespace Brackwell::Utils::ReadOnlyListExtension {

// The index of the first element for which predicate holds, or -1.
template <std::ranges::random_access_range List, class Predicate>
int FindIndex(const List& list, Predicate&& predicate) {
    const auto count = std::ranges::size(list);
    for (std::size_t i = 0; i < count; ++i) {
        if (std::invoke(predicate, list[i])) return static_cast<int>(i);
    }
    return -1;
}

// The index of the first element equal to item by comparer (the type's own
// equality by default), or -1.
template <std::ranges::random_access_range List, class Item, class Comparer = std::equal_to<>>
int IndexOf(const List& list, const Item& item, Comparer&& comparer = {}) {
    return FindIndex(list, [&](const auto& element) { return std::invoke(comparer, element, item); });
}

} // namespace Brackwell::Utils::ReadOnlyListExtension
