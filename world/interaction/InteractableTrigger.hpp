// The player's zone that finds interactables: it detects the IInteractable
// on each collider's own object (an interactable's pad collider).
// Content: "FilterBehaviours" (see Trigger).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "world/interaction/IInteractable.hpp"
#include "world/triggers/Trigger.hpp"

namespace Brackwell::Dockmere::Gameplay::Triggers {

class InteractableTrigger
    : public Platform::ComponentBase<InteractableTrigger, Trigger<::Brackwell::Brinewisp::Gameplay::Interactables::IInteractable>> {
};

} // namespace Brackwell::Dockmere::Gameplay::Triggers
