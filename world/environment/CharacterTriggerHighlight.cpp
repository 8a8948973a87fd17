/*
 * Works out occupancy afresh each frame and compares it with the real active state of both
 * objects, keeping no state of its own. A look switched by other code is therefore set right on
 * the next update.
 */
#include "world/environment/CharacterTriggerHighlight.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Gameplay::Env {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, CharacterTriggerHighlight, "CharacterTriggerHighlight");

void CharacterTriggerHighlight::Update() {
    const auto* trigger = _trigger.Get();
    // An empty trigger handle counts as unoccupied, which shows the inactive look.
    const bool occupied = trigger && trigger->HasEnteredObjects();
    // SetActive only on a change: switching an object costs its components' hooks.
    if (GameObject* active = _activeLook.Get(); active && active->ActiveSelf() != occupied) active->SetActive(occupied);
    // The wanted state here is the opposite of occupied, so equality means a switch is due.
    if (GameObject* inactive = _inactiveLook.Get(); inactive && inactive->ActiveSelf() == occupied) {
        inactive->SetActive(!occupied);
    }
}

template <class V>
void CharacterTriggerHighlight::Fields(V& v) {
    v.Required("ActiveLook", _activeLook).Required("InactiveLook", _inactiveLook).Required("Trigger", _trigger);
}

DOCKMERE_FIELDS(CharacterTriggerHighlight);

} // namespace Brackwell::Dockmere::Gameplay::Env
