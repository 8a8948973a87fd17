// What the quests switch inside a departure area: the gate-open zone (and its
// trigger), the assistant and the plane-upgrade spot, and the area's count
// of passed tutorial flights.
// Content: "IdProvider" ({"ref": ...} the area's LevelObjectPersistenceIdProvider,
// required), "GateOpenZoneTrigger", "GateOpenZone", "Assistant", "PlaneUpgrade"
// ({"ref": ...} objects, each optional).
#pragma once

#include <memory>

#include "foundation/persistence/IPersistenceService.hpp"
#include "level/level/LevelObjectPersistenceIdProvider.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"

namespace Brackwell::Dockmere::Quests {

class QuestDepartureAreaProvider : public Platform::ComponentBase<QuestDepartureAreaProvider>, public Platform::IInjectable {
public:
    void SetGateOpenZone(bool active);
    void SetAssistant(bool active);
    void SetPlaneUpgrade(bool active);
    // Raises the area's passed tutorial count to at least passedCount; never
    // lowers it, so a reaction run again after a restart changes nothing.
    void CompletePrependingConditions(int passedCount);

    void Construct(std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> persistence) {
        _persistence = std::move(persistence);
    }
    void Construct(Platform::Resolver& resolver) override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Level::LevelObjectPersistenceIdProvider> _idProvider;
    Platform::Handle<Platform::GameObject> _gateOpenZoneTrigger;
    Platform::Handle<Platform::GameObject> _gateOpenZone;
    Platform::Handle<Platform::GameObject> _assistant;
    Platform::Handle<Platform::GameObject> _planeUpgrade;
    std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> _persistence;
};

} // namespace Brackwell::Dockmere::Quests
