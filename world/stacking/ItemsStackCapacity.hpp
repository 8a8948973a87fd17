// A capacity number a scene can set on a stack's object. The stacks
// themselves are limited by their owner's receive permission, so nothing in
// the game reads it; it is kept so scenes that carry it still load.
// Content: "Capacity" (int, 0 by default).
#pragma once

#include "platform/core/ComponentBase.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

class ItemsStackCapacity : public Platform::ComponentBase<ItemsStackCapacity> {
public:
    int Capacity() const { return _capacity; }
    void SetCapacity(int capacity) { _capacity = capacity; }

    template <class V>
    void Fields(V& v) {
        v.Field("Capacity", _capacity);
    }

private:
    int _capacity = 0;
};

} // namespace Brackwell::Dockmere::ItemsStacking
