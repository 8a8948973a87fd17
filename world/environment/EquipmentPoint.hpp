// A departure area's equipment point: passengers queue in front of it and are
// fitted with equipment only while a character (the equipment officer) stands
// in its zone. Letting a passenger through also rewards the active quest
// described "Give Vest".
// Content: "EquipAllowTrigger" ({"ref": the officer's CharacterTrigger},
// required), "CharacterQueue" ({"ref": the queue at the point}), "EquipmentId"
// ({"id": ...}, required: what the point hands out).
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "shell/settings/EquipmentId.hpp"
#include "world/environment/IActiveQuestRewarder.hpp"
#include "world/queues/ICharacterQueue.hpp"
#include "world/triggers/CharacterTrigger.hpp"

namespace Brackwell::Dockmere::Gameplay::Env {

class EquipmentPoint : public Platform::ComponentBase<EquipmentPoint>, public Platform::IInjectable {
public:
    static constexpr const char* GiveVestQuestDescription = "Give Vest";

    EquipmentPoint() = default;
    // The copy finds its own quest rewarder when it is injected.
    EquipmentPoint(const EquipmentPoint& other);
    EquipmentPoint& operator=(const EquipmentPoint&) = delete;

    // Takes the quests' IActiveQuestRewarder when the scene binds one.
    void Construct(Platform::Resolver& resolver) override;
    void SetQuestRewarder(std::shared_ptr<IActiveQuestRewarder> rewarder);

    // Null until the point's queue is placed.
    ::Brackwell::Utils::Queue::ICharacterQueue* CharacterQueue() const { return _characterQueue.Get(); }
    const EquipmentIdRef& EquipmentId() const { return _equipmentId; }
    Triggers::CharacterTrigger* EquipAllowTrigger() const { return _equipAllowTrigger.Get(); }

    // False while nobody stands in the zone (the quest is not touched then);
    // otherwise rewards a running "Give Vest" quest and answers true.
    bool IsEquipPermitted();

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Triggers::CharacterTrigger> _equipAllowTrigger;
    Platform::Handle<::Brackwell::Utils::Queue::ICharacterQueue> _characterQueue;
    EquipmentIdRef _equipmentId;
    std::shared_ptr<IActiveQuestRewarder> _questRewarder = std::make_shared<EmptyActiveQuestRewarder>();
};

} // namespace Brackwell::Dockmere::Gameplay::Env
