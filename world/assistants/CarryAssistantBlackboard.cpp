/*
 * Releases the standing place an assistant holds and matches its workplace against an area id.
 */
#include "world/assistants/CarryAssistantBlackboard.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

DOCKMERE_REGISTER(Component, CarryAssistantBlackboard, "CarryAssistantBlackboard");

void CarryAssistantBlackboard::FreeTarget() {
    auto* queue = Queue.Get();
    auto* place = Target.Get();
    // Only a pair can be given back; both handles are cleared either way, so a second call does
    // nothing.
    if (queue && place) queue->FreePlace(*place);
    Queue = {};
    Target = {};
}

bool CarryAssistantBlackboard::CarriesFor(const ::Brackwell::Dockmere::Level::LevelObjectPersistenceId& areaId) const {
    const IAssistantWorkplace* workplace = DepartureAreaTarget.Get();
    if (!workplace) return false;
    const auto id = workplace->AreaId();
    // An absent id matches no area.
    return id && id->Equals(&areaId);
}

} // namespace Brackwell::Dockmere::Gameplay::Assistants
