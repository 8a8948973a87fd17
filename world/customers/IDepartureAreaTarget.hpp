// What a passenger's blackboard and tasks see of a departure area, which is
// built with the level: its equipment point, its gate queue and the anchor in
// the plane passengers walk to. The level's departure area implements it, so
// the harbour world can hold one without depending on the level.
#pragma once

#include "platform/core/GameObject.hpp"
#include "world/environment/EquipmentPoint.hpp"
#include "world/queues/ICharacterQueue.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class IDepartureAreaTarget {
public:
    virtual ~IDepartureAreaTarget() = default;
    // Each null when the area has none.
    virtual Env::EquipmentPoint* EquipmentPoint() const = 0;
    virtual ::Brackwell::Utils::Queue::ICharacterQueue* GateQueue() const = 0;
    virtual Platform::GameObject* CustomerAircraftAnchor() const = 0;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
