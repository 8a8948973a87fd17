// Switches between two looks by a zone: the active look is shown exactly
// while a character stands in the zone, the inactive look exactly while none
// does. Checked every frame.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "world/triggers/CharacterTrigger.hpp"

namespace Brackwell::Dockmere::Gameplay::Env {

class CharacterTriggerHighlight : public Platform::ComponentBase<CharacterTriggerHighlight> {
public:
    void Update() override;

    // "ActiveLook", "InactiveLook", "Trigger" (all required).
    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::GameObject> _activeLook;
    Platform::Handle<Platform::GameObject> _inactiveLook;
    Platform::Handle<Triggers::CharacterTrigger> _trigger;
};

} // namespace Brackwell::Dockmere::Gameplay::Env
