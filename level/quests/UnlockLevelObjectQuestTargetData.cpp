/*
 * Builds, compares, loads and locates the quest target for opening an unlocker, identified by the
 * unlocker's id alone. Besides matching progress messages, it can be done at once, because an
 * unlocker may already be open when the quest is restored.
 */
#include "level/quests/UnlockLevelObjectQuestTargetData.hpp"

#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Dockmere::Quests {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, UnlockLevelObjectQuestTargetData, "UnlockLevelObjectQuestTargetData");

::Brackwell::Quests::QuestTargetCompleted UnlockLevelObjectQuestTargetData::CreateCompleteMessage(std::shared_ptr<const Level::UnlockerPersistenceId> unlockerId) {
    // The amount is fixed at 1, as one message stands for one opening.
    return {std::make_shared<const UnlockLevelObjectQuestTargetData>(std::move(unlockerId)), 1};
}

bool UnlockLevelObjectQuestTargetData::TypedEquals(const ::Brackwell::Quests::QuestTargetData& other) const {
    const auto& o = static_cast<const UnlockLevelObjectQuestTargetData&>(other);
    return IdEquals(_unlockerId.get(), o._unlockerId.get());
}

std::size_t UnlockLevelObjectQuestTargetData::CalcHashCode() const { return IdHash(_unlockerId.get()); }

bool UnlockLevelObjectQuestTargetData::CheckInstantComplete(Platform::Resolver& container) const {
    auto locator = Locator(container);
    if (!locator || !_unlockerId) return false;
    // An unlocker the locator does not know counts as done, so the quest does not wait for it. A
    // missing locator or id, handled above, gives the opposite answer: not done.
    return locator->IsUnlockerUnlocked(*_unlockerId).value_or(true);
}

Platform::Vector3 UnlockLevelObjectQuestTargetData::GetPosition(Platform::Resolver& container) const {
    auto locator = Locator(container);
    if (locator && _unlockerId) {
        return OrOrigin(locator->UnlockerPosition(*_unlockerId));
    }
    return Platform::Vector3(0.0f);
}

template <class V>
void UnlockLevelObjectQuestTargetData::Fields(V& v) {
    v.Field("UnlockerId", _unlockerId);
}

DOCKMERE_FIELDS(UnlockLevelObjectQuestTargetData);

} // namespace Brackwell::Dockmere::Quests
