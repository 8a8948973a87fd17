/*
 * Guards the fitting of equipment by a zone and reports each permitted fitting to the quest
 * rewarder. The rewarder is never null: it starts as the empty one, and the setter refuses null,
 * so IsEquipPermitted calls it unchecked.
 */
#include "world/environment/EquipmentPoint.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Gameplay::Env {

DOCKMERE_REGISTER(Component, EquipmentPoint, "EquipmentPoint");

template <class V>
void EquipmentPoint::Fields(V& v) {
    v.Required("EquipAllowTrigger", _equipAllowTrigger)
        .Field("CharacterQueue", _characterQueue)
        .Required("EquipmentId", _equipmentId, Platform::FieldRule::OfKind(EquipmentId::KindName));
}

DOCKMERE_FIELDS(EquipmentPoint);

// The rewarder is left out on purpose of the list, so the copy starts with a fresh empty one from
// the member's initializer.
EquipmentPoint::EquipmentPoint(const EquipmentPoint& other)
    : Platform::ComponentBase<EquipmentPoint>(other),
      _equipAllowTrigger(other._equipAllowTrigger),
      _characterQueue(other._characterQueue),
      _equipmentId(other._equipmentId) {}

void EquipmentPoint::Construct(Platform::Resolver& resolver) {
    // When nothing is bound, the current rewarder stays in place.
    if (auto rewarder = resolver.TryResolve<IActiveQuestRewarder>()) SetQuestRewarder(std::move(rewarder));
}

void EquipmentPoint::SetQuestRewarder(std::shared_ptr<IActiveQuestRewarder> rewarder) {
    if (!rewarder) throw Platform::ArgumentNull("rewarder");
    _questRewarder = std::move(rewarder);
}

// Not a plain query: each call that answers true also sends the reward, so call it only when a
// passenger is really to be let through.
bool EquipmentPoint::IsEquipPermitted() {
    const Triggers::CharacterTrigger* trigger = _equipAllowTrigger.Get();
    if (!trigger || !trigger->HasEnteredObjects()) return false;
    _questRewarder->RewardActiveQuest(GiveVestQuestDescription);
    return true;
}

} // namespace Brackwell::Dockmere::Gameplay::Env
