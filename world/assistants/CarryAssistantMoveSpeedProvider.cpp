/*
 * Looks up the walking speed through a chain from blackboard to workplace to upgrade value,
 * holding no copy of its own.
 */
#include "world/assistants/CarryAssistantMoveSpeedProvider.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

DOCKMERE_REGISTER(Component, CarryAssistantMoveSpeedProvider, "CarryAssistantMoveSpeedProvider");

template <class V>
void CarryAssistantMoveSpeedProvider::Fields(V& v) {
    // Without this reference GetMoveSpeed could never reach an area.
    v.Required("Blackboard", _blackboard);
}

DOCKMERE_FIELDS(CarryAssistantMoveSpeedProvider);

float CarryAssistantMoveSpeedProvider::GetMoveSpeed() const {
    const CarryAssistantBlackboard* blackboard = _blackboard.Get();
    const IAssistantWorkplace* area = blackboard ? blackboard->DepartureAreaTarget.Get() : nullptr;
    // Covers a missing blackboard as well as a missing area; callers then get 0, not an error.
    if (!area) return 0.0f;
    return area->GetAssistantUpgradeValue(Configs::DepartureAreaUpgradeKind::AssistantMoveSpeed);
}

} // namespace Brackwell::Dockmere::Gameplay::Assistants
