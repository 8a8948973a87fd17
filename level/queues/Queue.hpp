// A line of at most `capacity` places, created on demand at the back and
// removed only from the head; item k always has Index k.
#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "world/queues/IQueueItemData.hpp"
#include "level/queues/QueueItem.hpp"

namespace Brackwell::Dockmere::Gameplay::Queues {

template <class T>
class Queue {
    static_assert(std::is_base_of_v<IQueueItemData, T> && std::is_default_constructible_v<T>);

public:
    using Item = QueueItem<T>;

    explicit Queue(int capacity) : _capacity(capacity < 0 ? 0 : capacity) {
        _items.reserve(static_cast<std::size_t>(_capacity));
    }

    int Capacity() const { return _capacity; }
    int Count() const { return static_cast<int>(_items.size()); }

    // The lowest-index place nobody holds.
    std::optional<Item> GetEmpty() const {
        for (const Item& item : _items) {
            if (item.IsEmpty()) return item;
        }
        return std::nullopt;
    }

    // A new place at the back; none when the line is at its capacity.
    std::optional<Item> EnqueueEmpty() {
        if (Count() >= _capacity) return std::nullopt;
        _items.push_back(Item{Count(), std::make_shared<T>()});
        return _items.back();
    }

    std::optional<Item> GetOrEnqueueEmpty() {
        if (auto empty = GetEmpty()) return empty;
        return EnqueueEmpty();
    }

    std::optional<Item> GetFirst() const {
        if (_items.empty()) return std::nullopt;
        return _items.front();
    }

    const std::vector<Item>& GetAll() const { return _items; }

    // Removes the head; everyone behind it moves up one index.
    std::optional<Item> Dequeue() {
        if (_items.empty()) return std::nullopt;
        Item head = _items.front();
        _items.erase(_items.begin());
        for (Item& item : _items) --item.Index;
        return head;
    }

private:
    int _capacity;
    std::vector<Item> _items;
};

} // namespace Brackwell::Dockmere::Gameplay::Queues
