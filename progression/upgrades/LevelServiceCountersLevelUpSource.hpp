// The service counters the service-time upgrade shows off: every counter
// the level service has in play, framed by its view's camera target, placed
// by its view's world x, with its service time in force and its level-up.
#pragma once

#include <memory>
#include <vector>

#include "level/level/ILevelService.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "progression/upgrades/IServiceCountersLevelUpSource.hpp"

namespace Brackwell::Dockmere::Progression {

class LevelServiceCountersLevelUpSource : public IServiceCountersLevelUpSource {
public:
    DOCKMERE_INJECT(LevelServiceCountersLevelUpSource, std::shared_ptr<Level::ILevelService>)
    explicit LevelServiceCountersLevelUpSource(std::shared_ptr<Level::ILevelService> levelService);

    std::vector<ServiceCounterLevelUp> GetServiceCounters() override;

private:
    std::shared_ptr<Level::ILevelService> _levelService;
};

} // namespace Brackwell::Dockmere::Progression
