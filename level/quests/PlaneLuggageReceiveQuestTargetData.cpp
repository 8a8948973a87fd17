/*
 * Builds, compares, loads and locates the quest target for luggage loaded onto a plane, keyed by
 * who brings it and which departure area receives it. A target made by CreateCompleteMessage
 * matches a quest's own asset only when both ids agree. The position depends on the receiving area
 * alone.
 */
#include "level/quests/PlaneLuggageReceiveQuestTargetData.hpp"

#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Dockmere::Quests {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, PlaneLuggageReceiveQuestTargetData, "PlaneLuggageReceiveQuestTargetData");

::Brackwell::Quests::QuestTargetCompleted PlaneLuggageReceiveQuestTargetData::CreateCompleteMessage(std::shared_ptr<const Gameplay::Characters::CharacterTypeId> senderTypeId, std::shared_ptr<const Level::LevelObjectPersistenceId> receiverLevelObjectId, int amount) {
    return {std::make_shared<const PlaneLuggageReceiveQuestTargetData>(std::move(senderTypeId), std::move(receiverLevelObjectId)), amount};
}

bool PlaneLuggageReceiveQuestTargetData::TypedEquals(const ::Brackwell::Quests::QuestTargetData& other) const {
    const auto& o = static_cast<const PlaneLuggageReceiveQuestTargetData&>(other);
    // A missing sender type is no wildcard: such a target matches no other target, whatever the
    // receiver.
    return IdEquals(_senderTypeId.get(), o._senderTypeId.get()) &&
           IdEquals(_receiverLevelObjectId.get(), o._receiverLevelObjectId.get());
}

// Hashes the same two ids that TypedEquals compares, so equal targets hash alike. A missing id
// adds 0, leaving just the other id's hash.
std::size_t PlaneLuggageReceiveQuestTargetData::CalcHashCode() const { return IdHash(_senderTypeId.get()) + IdHash(_receiverLevelObjectId.get()); }

Platform::Vector3 PlaneLuggageReceiveQuestTargetData::GetPosition(Platform::Resolver& container) const {
    auto locator = Locator(container);
    // The sender type is not needed here, so a target without one still points at its area.
    if (locator && _receiverLevelObjectId) {
        // Where the luggage is loaded: the area's cargo loading zone; an area
        // without one falls back to its money pile, then to the area itself.
        if (auto zone = locator->CargoLoadingPosition(*_receiverLevelObjectId)) return *zone;
        if (auto sender = locator->SenderPosition(*_receiverLevelObjectId)) return *sender;
        return OrOrigin(locator->LevelObjectPosition(*_receiverLevelObjectId));
    }
    return Platform::Vector3(0.0f);
}

template <class V>
void PlaneLuggageReceiveQuestTargetData::Fields(V& v) {
    v.Field("SenderTypeId", _senderTypeId)
        .Field("ReceiverLevelObjectId", _receiverLevelObjectId);
}

DOCKMERE_FIELDS(PlaneLuggageReceiveQuestTargetData);

} // namespace Brackwell::Dockmere::Quests
