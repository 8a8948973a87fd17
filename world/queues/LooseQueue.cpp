/*
 * Hands out places from a configured list and keeps a second list of those taken. A place is free
 * when it is configured, its object still exists and no taken entry points to it. The two occupy
 * calls pick from that free set and record the choice through one helper; FreePlace drops the
 * record, which makes the place eligible again.
 */
#include "world/queues/LooseQueue.hpp"

#include <algorithm>
#include <limits>

#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/text/Random.hpp"

namespace Brackwell::Utils::Queue {

DOCKMERE_REGISTER(Component, LooseQueue, "LooseQueue");

template <class V>
void LooseQueue::Fields(V& v) {
    v.Field("Places", _places);
}

DOCKMERE_FIELDS(LooseQueue);

bool LooseQueue::IsOccupied(const Platform::GameObject& place) const {
    return std::any_of(_occupiedPlaces.begin(), _occupiedPlaces.end(),
                       [&](const auto& h) { return h.Get() == &place; });
}

std::vector<Platform::GameObject*> LooseQueue::FreePlaces() const {
    std::vector<Platform::GameObject*> free;
    for (const auto& handle : _places) {
        Platform::GameObject* place = handle.Get();
        if (!place || IsOccupied(*place)) continue;
        // A place listed twice is still one place.
        if (std::find(free.begin(), free.end(), place) != free.end()) continue;
        free.push_back(place);
    }
    return free;
}

// Null passes through unrecorded, so a search that found nothing can hand its result straight to
// this.
Platform::GameObject* LooseQueue::Occupy(Platform::GameObject* place) {
    if (place) _occupiedPlaces.emplace_back(place);
    return place;
}

Platform::GameObject* LooseQueue::OccupyRandomPlace() {
    const auto free = FreePlaces();
    if (free.empty()) return nullptr;
    // The upper bound is excluded: three free places draw 0, 1 or 2.
    const int index = Platform::Random::Shared().Range(0, static_cast<int>(free.size()));
    return Occupy(free[static_cast<std::size_t>(index)]);
}

Platform::GameObject* LooseQueue::OccupyClosestPlace(const Platform::Vector3& position) {
    Platform::GameObject* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (Platform::GameObject* place : FreePlaces()) {
        const Platform::Vector3 offset = place->GetTransform().Position() - position;
        // Squared distance orders places as true distance does, without a root: an offset of (3,
        // 0, 4) gives 25.
        const float distance = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
        // Strictly nearer only, so the earlier listed place wins a tie.
        if (distance < best) {
            best = distance;
            closest = place;
        }
    }
    return Occupy(closest);
}

void LooseQueue::FreePlace(const Platform::GameObject& place) {
    // At most one record matches, since a place is recorded only while it is free.
    auto it = std::find_if(_occupiedPlaces.begin(), _occupiedPlaces.end(),
                           [&](const auto& h) { return h.Get() == &place; });
    if (it != _occupiedPlaces.end()) _occupiedPlaces.erase(it);
}

} // namespace Brackwell::Utils::Queue
