#include "world/stacking/ItemStackCompactor.hpp"

#include "platform/core/CloneContext.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

DOCKMERE_REGISTER(Component, ItemStackCompactor, "ItemStackCompactor");

void ItemStackCompactor::SetParts(Platform::Handle<ItemsStackBase> stack, float compactionDelay) {
    _stack = std::move(stack);
    _compactionDelay = compactionDelay;
}

void ItemStackCompactor::Start() {
    ItemsStackBase* stack = _stack.Get();
    if (!stack) throw Platform::InvalidOperation("The compactor on " + GetGameObject().Name() + " has no stack");
    Platform::AddTo(stack->OnPopAsObservable().Throttle(_compactionDelay).Subscribe([stack = _stack](const Platform::Unit&) {
        if (auto* s = stack.Get()) s->Compact();
    }),
                    GetGameObject());
}

void ItemStackCompactor::ReadFields(Platform::FieldReader& reader) {
    reader.Required("_stack", _stack).Field("_compactionDelay", _compactionDelay, Platform::FieldRule::AtLeast(0));
}

void ItemStackCompactor::RemapHandles(Platform::CloneContext& context) { context.RemapInPlace(_stack); }

} // namespace Brackwell::Dockmere::ItemsStacking
