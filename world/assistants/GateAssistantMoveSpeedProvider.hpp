// The gate assistant's walking speed: a fixed value set in its template.
// Content: "Speed" (float, at least 0).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "world/characters/MoveSpeedProviderBase.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

class GateAssistantMoveSpeedProvider
    : public Platform::ComponentBase<GateAssistantMoveSpeedProvider, Characters::MoveSpeedProviderBase> {
public:
    float GetMoveSpeed() const override { return _speed; }

    template <class V>
    void Fields(V& v);

private:
    float _speed = 3.0f;
};

} // namespace Brackwell::Dockmere::Gameplay::Assistants
