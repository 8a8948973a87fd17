// Where the service-time upgrade finds the service counters to show off:
// each counter's camera target, its world x, its current service time and
// its level-up presentation. The level's service counters provide it; with
// none bound the upgrade visits nothing.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/tasks/Task.hpp"

namespace Brackwell::Dockmere::Progression {

struct ServiceCounterLevelUp {
    // What the camera frames during the counter's level-up.
    Platform::Handle<Platform::GameObject> CameraTarget;
    // The counter's world x: counters are visited from the smallest to the largest.
    float WorldX = 0;
    std::function<float()> CurrentServiceDuration;
    std::function<Platform::Task<>(float newServiceDuration, Platform::CancellationToken ct)> PlayLevelUpAsync;
};

class IServiceCountersLevelUpSource {
public:
    virtual ~IServiceCountersLevelUpSource() = default;
    // The registered counters in the registry's order.
    virtual std::vector<ServiceCounterLevelUp> GetServiceCounters() = 0;
};

} // namespace Brackwell::Dockmere::Progression
