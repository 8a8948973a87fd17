// Convenience operations over any ItemsStack<T>: clear, pops that fail on a
// miss, and pushes and pops repeated a number of times.
#pragma once

#include <utility>

#include "platform/core/Exceptions.hpp"
#include "world/stacking/ItemsStack.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

struct ItemsStackExtension {
    // Top first; each pop emits its signal.
    template <class T>
    static void Clear(ItemsStack<T>& stack) {
        T key{};
        ItemPopResult result;
        while (stack.Count() > 0 && stack.TryPopFirst(key, result)) {}
    }

    // Throws InvalidOperation when no unit has the key.
    template <class T>
    static ItemPopResult Pop(ItemsStack<T>& stack, const T& key) {
        ItemPopResult result;
        if (!stack.TryPop(key, result)) throw Platform::InvalidOperation("Operation is not valid");
        return result;
    }

    // Throws InvalidOperation on an empty stack.
    template <class T>
    static std::pair<T, ItemPopResult> PopFirst(ItemsStack<T>& stack) {
        std::pair<T, ItemPopResult> out;
        if (!stack.TryPopFirst(out.first, out.second)) throw Platform::InvalidOperation("Operation is not valid");
        return out;
    }

    template <class T>
    static void PushWithCount(ItemsStack<T>& stack, const ItemStackPushUnit<T>& unit, int count) {
        for (int i = 0; i < count; ++i) stack.Push(unit);
    }

    template <class T>
    static void PushWithCount(ItemsStack<T>& stack, const ItemStackPushUnit<T>& unit, int count,
                              const Platform::Vector3& fromPosition, const Platform::Quaternion& fromRotation) {
        for (int i = 0; i < count; ++i) stack.Push(unit, fromPosition, fromRotation);
    }

    // Misses are ignored.
    template <class T>
    static void TryPopWithCount(ItemsStack<T>& stack, const T& key, int count) {
        ItemPopResult result;
        for (int i = 0; i < count; ++i) stack.TryPop(key, result);
    }

    template <class T>
    static void PopWithCount(ItemsStack<T>& stack, const T& key, int count) {
        for (int i = 0; i < count; ++i) Pop(stack, key);
    }

    template <class T>
    static void PopFirstWithCount(ItemsStack<T>& stack, int count) {
        for (int i = 0; i < count; ++i) PopFirst(stack);
    }
};

} // namespace Brackwell::Dockmere::ItemsStacking
