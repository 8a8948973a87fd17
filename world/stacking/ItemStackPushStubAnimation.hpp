// Push animation that does nothing: the item appears in its slot at once.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "world/stacking/ItemStackPushAnimation.hpp"

namespace Brackwell::Platform {
class FieldReader;
}

namespace Brackwell::Dockmere::ItemsStacking {

class ItemStackPushStubAnimation
    : public Platform::ComponentBase<ItemStackPushStubAnimation, ItemStackPushAnimation> {
public:
    float PushDuration() const override { return 0.0f; }
    void RunPushAnimation(Platform::GameObject&, const Platform::Vector3&, const Platform::Quaternion&) override {}
    void KillPushAnimation(Platform::GameObject&) override {}
    void ReadFields(Platform::FieldReader&) {}
};

} // namespace Brackwell::Dockmere::ItemsStacking
