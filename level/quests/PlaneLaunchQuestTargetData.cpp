/*
 * Builds, compares, loads and locates the quest target for a plane launch, which rests on a single
 * departure area id. Code that reports progress gets a fresh target from CreateCompleteMessage;
 * the quest's own asset is filled through Fields, and the two match when the base class's Equals
 * reaches TypedEquals. GetPosition asks the locator found through the container and takes the
 * first spot it knows.
 */
#include "level/quests/PlaneLaunchQuestTargetData.hpp"

#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Dockmere::Quests {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, PlaneLaunchQuestTargetData, "PlaneLaunchQuestTargetData");

::Brackwell::Quests::QuestTargetCompleted PlaneLaunchQuestTargetData::CreateCompleteMessage(std::shared_ptr<const Level::LevelObjectPersistenceId> departureAreaId, int amount) {
    return {std::make_shared<const PlaneLaunchQuestTargetData>(std::move(departureAreaId)), amount};
}

// Two targets that both lack an area id do not match, since IdEquals is false when either id is
// missing.
bool PlaneLaunchQuestTargetData::TypedEquals(const ::Brackwell::Quests::QuestTargetData& other) const {
    const auto& o = static_cast<const PlaneLaunchQuestTargetData&>(other);
    return IdEquals(_departureAreaId.get(), o._departureAreaId.get());
}

std::size_t PlaneLaunchQuestTargetData::CalcHashCode() const { return IdHash(_departureAreaId.get()); }

Platform::Vector3 PlaneLaunchQuestTargetData::GetPosition(Platform::Resolver& container) const {
    auto locator = Locator(container);
    if (locator && _departureAreaId) {
        // Where the flight is launched: the area's launch pad; an area without
        // one falls back to its money pile, then to the area itself.
        if (auto pad = locator->LaunchPosition(*_departureAreaId)) return *pad;
        if (auto sender = locator->SenderPosition(*_departureAreaId)) return *sender;
        return OrOrigin(locator->LevelObjectPosition(*_departureAreaId));
    }
    // Reached when there is no locator or the target has no area id.
    return Platform::Vector3(0.0f);
}

template <class V>
void PlaneLaunchQuestTargetData::Fields(V& v) {
    v.Field("DepartureAreaId", _departureAreaId);
}

DOCKMERE_FIELDS(PlaneLaunchQuestTargetData);

} // namespace Brackwell::Dockmere::Quests
