// What passengers, their tasks and their generators see of a departure area,
// which is built with the level: its equipment point, its gate queue and the
// anchor in the plane passengers walk to, its seats, the gate's service time
// and the current flight's cargo conditions. The level's departure area
// implements it, so the harbour world can hold one without depending on the
// level.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/core/GameObject.hpp"
#include "platform/rx/Observable.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "world/environment/EquipmentPoint.hpp"
#include "world/queues/ICharacterQueue.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

// The current flight's condition on one product, as a generator follows it.
struct ProductConditionProgress {
    // The identity of the condition's state: another key is another state to follow.
    const void* Key = nullptr;
    // The amount the flight asks for, read at each call.
    std::function<int()> TargetValue;
    // The amount loaded: the current value at subscribe, then every change.
    Platform::Observable<int> CurrentValues;
};

class IDepartureAreaTarget {
public:
    virtual ~IDepartureAreaTarget() = default;
    // Each null when the area has none.
    virtual Env::EquipmentPoint* EquipmentPoint() const = 0;
    virtual ::Brackwell::Utils::Queue::ICharacterQueue* GateQueue() const = 0;
    virtual Platform::GameObject* CustomerAircraftAnchor() const = 0;

    // A free seat, someone at the gate and no flight playing.
    virtual bool CanReserveSeat() const = 0;
    // Reserves a seat when one can still be reserved; false and no change otherwise.
    virtual bool TryReserveSeat() = 0;
    // Takes a reserved seat.
    virtual void TakeSeat() = 0;
    // Seconds a passenger is served at the gate, at the area's current upgrade level.
    virtual float GetGateServiceDuration() const = 0;
    // None when the current flight does not ask for the product.
    virtual std::optional<ProductConditionProgress> FindProductCondition(
        const std::shared_ptr<const Products::ProductPersistenceId>& productId) const = 0;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
