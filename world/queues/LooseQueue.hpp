// Standing places around a station where characters wait without an order
// (carry assistants at a sender or at a loading zone): a character takes a
// free place, walks there and frees it when it leaves. Nothing frees a place
// by itself; whoever occupied it frees it.
// Content: "Places" (a list of {"ref": ...} objects, the places' transforms).
#pragma once

#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace Brackwell::Utils::Queue {

class LooseQueue : public Platform::ComponentBase<LooseQueue> {
public:
    LooseQueue() = default;
    // The copy has the same places, all free.
    LooseQueue(const LooseQueue& other) : Platform::ComponentBase<LooseQueue>(other), _places(other._places) {}
    LooseQueue& operator=(const LooseQueue&) = delete;

    const std::vector<Platform::Handle<Platform::GameObject>>& Places() const { return _places; }
    // The occupied places, in the order they were taken.
    const std::vector<Platform::Handle<Platform::GameObject>>& OccupiedPlaces() const { return _occupiedPlaces; }

    // A free place chosen uniformly at random (the shared random source), now
    // occupied; null when every place is taken.
    Platform::GameObject* OccupyRandomPlace();
    // The free place nearest to the position (the earlier listed on a tie),
    // now occupied; null when every place is taken.
    Platform::GameObject* OccupyClosestPlace(const Platform::Vector3& position);
    // Frees an occupied place; anything else changes nothing.
    void FreePlace(const Platform::GameObject& place);
    bool IsOccupied(const Platform::GameObject& place) const;

    template <class V>
    void Fields(V& v);

private:
    // Each place once, in list order; places whose object is gone are skipped.
    std::vector<Platform::GameObject*> FreePlaces() const;
    Platform::GameObject* Occupy(Platform::GameObject* place);

    std::vector<Platform::Handle<Platform::GameObject>> _places;
    std::vector<Platform::Handle<Platform::GameObject>> _occupiedPlaces;
};

} // namespace Brackwell::Utils::Queue
