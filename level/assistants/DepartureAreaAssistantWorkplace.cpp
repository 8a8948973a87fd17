/*
 * Answers the assistants' questions about their workplace by forwarding each one to the departure
 * area it refers to. Nothing is cached, so each answer reflects the area at the time of the call.
 * Upgrade values and cargo conditions demand a living area and throw without one, while the id and
 * the loading queue come back null.
 */
#include "level/assistants/DepartureAreaAssistantWorkplace.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, DepartureAreaAssistantWorkplace, "DepartureAreaAssistantWorkplace");

template <class V>
void DepartureAreaAssistantWorkplace::Fields(V& v) {
    v.Field("DepartureArea", _departureArea);
}

DOCKMERE_FIELDS(DepartureAreaAssistantWorkplace);

// The handle yields null once the area is gone, so the reference returned here is for immediate
// use and should not be stored.
Departures::DepartureArea& DepartureAreaAssistantWorkplace::RequireArea() const {
    Departures::DepartureArea* area = _departureArea.Get();
    if (!area) throw Platform::InvalidOperation("The assistants' workplace " + GetGameObject().Name() + " has no area");
    return *area;
}

std::shared_ptr<const LevelObjectPersistenceId> DepartureAreaAssistantWorkplace::AreaId() const {
    Departures::DepartureArea* area = _departureArea.Get();
    return area ? area->GetLevelObjectId() : nullptr;
}

float DepartureAreaAssistantWorkplace::GetAssistantUpgradeValue(Configs::DepartureAreaUpgradeKind kind) const {
    // Picks the config of the level the area is at now, so an upgrade shows up at the next call.
    return RequireArea().GetCurrentNumberUpgradeConfig(kind).ValueAsFloat();
}

std::vector<Gameplay::Assistants::ProductIdPtr> DepartureAreaAssistantWorkplace::GetConditionProducts() const {
    // An area without a condition storage counts as having no conditions, which is not an error.
    // Otherwise the caller gets the list as it is now, and it won't follow later changes.
    const auto& storage = RequireArea().ProductConditionStatesStorage();
    if (!storage) return {};
    return storage->GetProductPersistenceIdsProp().Value();
}

std::optional<Gameplay::Assistants::AssistantCondition> DepartureAreaAssistantWorkplace::FindCondition(
    const Gameplay::Assistants::ProductIdPtr& productId) const {
    const auto& storage = RequireArea().ProductConditionStatesStorage();
    // The presence check comes before the getter, so a state is requested just for products the
    // storage has. A state with current 3 and target 10 is returned as {3, 10}.
    if (!storage || !productId || !storage->HasConditionStateProp(productId)) return std::nullopt;
    const Departures::DepartureConditionState state = storage->GetConditionStateProp(productId).Value();
    return Gameplay::Assistants::AssistantCondition{state.CurrentValue(), state.TargetValue()};
}

::Brackwell::Utils::Queue::LooseQueue* DepartureAreaAssistantWorkplace::ProductLoadingQueue() const {
    Departures::DepartureArea* area = _departureArea.Get();
    return area ? area->ProductLoadingQueue() : nullptr;
}

} // namespace Brackwell::Dockmere::Level
