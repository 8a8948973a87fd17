// Placed beside a stack: once the stack has seen no pop for _compactionDelay
// seconds of game time after a pop, it compacts the stack. The subscription
// starts with this object's Start and ends with the object.
// Content: "Stack" ({"ref": ...}, required), "CompactionDelay" (seconds, default 0.5).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "world/stacking/ItemsStackBase.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

class ItemStackCompactor : public Platform::ComponentBase<ItemStackCompactor> {
public:

    void Start() override;
    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<ItemsStackBase> _stack;
    float _compactionDelay = 0.5f;
};

} // namespace Brackwell::Dockmere::ItemsStacking
