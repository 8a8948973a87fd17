/*
 * Turns a burst of pops into one compaction by throttling the stack's pop signal in a subscription
 * made at Start.
 */
#include "world/stacking/ItemStackCompactor.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

DOCKMERE_REGISTER(Component, ItemStackCompactor, "ItemStackCompactor");

void ItemStackCompactor::Start() {
    ItemsStackBase* stack = _stack.Get();
    if (!stack) throw Platform::InvalidOperation("The compactor on " + GetGameObject().Name() + " has no stack");
    // With a delay of 0.5, pops at 0, 0.3 and 0.4 seconds lead to one compaction at about 0.9. The
    // handle is checked again then, since the stack may be gone.
    Platform::AddTo(stack->OnPopAsObservable().Throttle(_compactionDelay).Subscribe([stack = _stack](const Platform::Unit&) {
        if (auto* s = stack.Get()) s->Compact();
    }),
                    GetGameObject());
}

template <class V>
void ItemStackCompactor::Fields(V& v) {
    v.Required("Stack", _stack).Field("CompactionDelay", _compactionDelay, Platform::FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(ItemStackCompactor);

} // namespace Brackwell::Dockmere::ItemsStacking
