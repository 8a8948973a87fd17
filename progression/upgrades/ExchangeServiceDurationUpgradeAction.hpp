// After a service-time raise: the camera visits every service counter, from
// the smallest world x to the largest, one at a time, and each plays its
// level-up with its new service time. Each focus is finished when its visit
// ends, however it ends, so a failing or cancelled level-up never holds up
// the camera-focus queue.
#pragma once

#include <memory>
#include <vector>

#include "foundation/camera/ICameraTargetingService.hpp"
#include "platform/di/IfBound.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "progression/upgrades/IServiceCountersLevelUpSource.hpp"
#include "progression/upgrades/IUpgradeAction.hpp"

namespace Brackwell::Dockmere::Progression {

class ExchangeServiceDurationUpgradeAction : public IUpgradeAction {
public:
    DOCKMERE_INJECT(ExchangeServiceDurationUpgradeAction, Platform::IfBound<IServiceCountersLevelUpSource>,
                    std::shared_ptr<Cameras::ICameraTargetingService>)
    ExchangeServiceDurationUpgradeAction(Platform::IfBound<IServiceCountersLevelUpSource> counters,
                                         std::shared_ptr<Cameras::ICameraTargetingService> cameraTargeting);

    Platform::Task<> RunAsync(Platform::CancellationToken ct) override;

    // The visit itself, over the counters given.
    static Platform::Task<> VisitAsync(std::vector<ServiceCounterLevelUp> counters,
                                       std::shared_ptr<Cameras::ICameraTargetingService> cameraTargeting,
                                       Platform::CancellationToken ct);

private:
    std::shared_ptr<IServiceCountersLevelUpSource> _counters;
    std::shared_ptr<Cameras::ICameraTargetingService> _cameraTargeting;
};

} // namespace Brackwell::Dockmere::Progression
