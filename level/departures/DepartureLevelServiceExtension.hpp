// Level-wide streams over the departure areas in play: the list of areas
// (again after each opening brings new ones), and the merged mid-flight
// signals of all of them, following areas opened later. Both take the list
// when they are subscribed, so a stream made before the level is initialised
// still sees the areas registered at Init.
#pragma once

#include <memory>
#include <vector>

#include "level/departures/DepartureArea.hpp"
#include "level/level/ILevelService.hpp"
#include "level/level/LevelServiceExtension.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/rx/Unit.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureLevelServiceExtension {
public:
    static Platform::Observable<std::vector<DepartureArea*>> ObserveUnlockedDepartureAreas(
        const std::shared_ptr<ILevelService>& levelService) {
        std::weak_ptr<ILevelService> weak = levelService;
        return Platform::Defer([weak] {
            auto service = weak.lock();
            if (!service) return Platform::Empty<std::vector<DepartureArea*>>();
            return LevelServiceExtension::ObserveRegistered<DepartureArea>(service);
        });
    }

    static Platform::Observable<Platform::Unit> ObserveUnlockedDepartureAreaTimelinePoints(
        const std::shared_ptr<ILevelService>& levelService) {
        return ObserveUnlockedDepartureAreas(levelService)
            .Select([](const std::vector<DepartureArea*>& areas) {
                std::vector<Platform::Observable<Platform::Unit>> points;
                for (DepartureArea* area : areas) {
                    if (area) points.push_back(area->OnFlightTimelinePointReachAsObservable());
                }
                return Platform::Merge(std::move(points));
            })
            .Switch();
    }
};

} // namespace Brackwell::Dockmere::Level::Departures
