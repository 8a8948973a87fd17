#include "level/quests/PlaneBoardCustomerQuestTargetData.hpp"

#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Dockmere::Quests {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, PlaneBoardCustomerQuestTargetData, "PlaneBoardCustomerQuestTargetData");

::Brackwell::Quests::QuestTargetCompleted PlaneBoardCustomerQuestTargetData::CreateCompleteMessage(std::shared_ptr<const Level::LevelObjectPersistenceId> departureAreaId, int amount) {
    return {std::make_shared<const PlaneBoardCustomerQuestTargetData>(std::move(departureAreaId)), amount};
}

bool PlaneBoardCustomerQuestTargetData::TypedEquals(const ::Brackwell::Quests::QuestTargetData& other) const {
    const auto& o = static_cast<const PlaneBoardCustomerQuestTargetData&>(other);
    return IdEquals(_departureAreaId.get(), o._departureAreaId.get());
}

std::size_t PlaneBoardCustomerQuestTargetData::CalcHashCode() const { return IdHash(_departureAreaId.get()); }

// The plane takes no passenger beyond its seats until it flies, so a quest
// that starts while one already sits there would wait for a boarding that
// cannot come: a seated passenger counts as done.
bool PlaneBoardCustomerQuestTargetData::CheckInstantComplete(Platform::Resolver& container) const {
    auto locator = Locator(container);
    if (!locator || !_departureAreaId) return false;
    return locator->SeatedPassengers(*_departureAreaId).value_or(0) > 0;
}

Platform::Vector3 PlaneBoardCustomerQuestTargetData::GetPosition(Platform::Resolver& container) const {
    auto locator = Locator(container);
    if (locator && _departureAreaId) {
        // Where passengers are let through: the area's gate officer's zone; an
        // area without one falls back to its money pile, then to the area itself.
        if (auto gate = locator->GatePosition(*_departureAreaId)) return *gate;
        if (auto sender = locator->SenderPosition(*_departureAreaId)) return *sender;
        return OrOrigin(locator->LevelObjectPosition(*_departureAreaId));
    }
    return Platform::Vector3(0.0f);
}

template <class V>
void PlaneBoardCustomerQuestTargetData::Fields(V& v) {
    v.Field("DepartureAreaId", _departureAreaId);
}

DOCKMERE_FIELDS(PlaneBoardCustomerQuestTargetData);

} // namespace Brackwell::Dockmere::Quests
