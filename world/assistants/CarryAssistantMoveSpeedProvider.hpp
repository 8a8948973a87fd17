// A carry assistant's walking speed: its area's current AssistantMoveSpeed
// value, read at every call so a bought speed applies while it walks.
// Content: "Blackboard" ({"ref": ...}, required).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "world/assistants/CarryAssistantBlackboard.hpp"
#include "world/characters/MoveSpeedProviderBase.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

class CarryAssistantMoveSpeedProvider
    : public Platform::ComponentBase<CarryAssistantMoveSpeedProvider, Characters::MoveSpeedProviderBase> {
public:
    // 0 while the assistant works for no area yet.
    float GetMoveSpeed() const override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<CarryAssistantBlackboard> _blackboard;
};

} // namespace Brackwell::Dockmere::Gameplay::Assistants
