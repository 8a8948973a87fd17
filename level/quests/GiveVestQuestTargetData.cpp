/*
 * Answers two questions about the vest target through the locator: whether it is already done,
 * from the number of fitted passengers, and where it is, from the unlocker with the stored id. The
 * base class turns the first answer into the starting amount.
 */
#include "level/quests/GiveVestQuestTargetData.hpp"

#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Dockmere::Quests {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, GiveVestQuestTargetData, "GiveVestQuestTargetData");

::Brackwell::Quests::QuestTargetCompleted GiveVestQuestTargetData::CreateCompleteMessage(std::shared_ptr<const Level::UnlockerPersistenceId> unlockerId) {
    return {std::make_shared<const GiveVestQuestTargetData>(std::move(unlockerId)), 1};
}

// Only the very asset equals itself (QuestTargetData::Equals): the equipment
// point finishes the vest quest by its description, not by a message.
bool GiveVestQuestTargetData::TypedEquals(const ::Brackwell::Quests::QuestTargetData&) const { return false; }

// Two targets with one id share a hash yet are unequal, which hashing allows.
std::size_t GiveVestQuestTargetData::CalcHashCode() const { return IdHash(_unlockerId.get()); }

bool GiveVestQuestTargetData::CheckInstantComplete(Platform::Resolver& container) const {
    auto locator = Locator(container);
    // Without a locator the target counts as not done.
    return locator && locator->EquippedPassengers() > 0;
}

Platform::Vector3 GiveVestQuestTargetData::GetPosition(Platform::Resolver& container) const {
    auto locator = Locator(container);
    // A missing locator, id or unlocker position gives the origin.
    if (locator && _unlockerId) {
        return OrOrigin(locator->UnlockerPosition(*_unlockerId));
    }
    return Platform::Vector3(0.0f);
}

template <class V>
void GiveVestQuestTargetData::Fields(V& v) {
    v.Field("UnlockerId", _unlockerId);
}

DOCKMERE_FIELDS(GiveVestQuestTargetData);

} // namespace Brackwell::Dockmere::Quests
