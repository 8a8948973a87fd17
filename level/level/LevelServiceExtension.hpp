// Streams over the level registry: the registered objects of a kind, told
// once at once and again after openings bring new ones into play.
#pragma once

#include <memory>
#include <vector>

#include "level/level/ILevelService.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Unit.hpp"

namespace Brackwell::Dockmere::Level {

class LevelServiceExtension {
public:
    // First Get<T>() as it is now, then a fresh Get<T>() after openings;
    // openings within one frame give one list. The pointers are valid when
    // a list is told. Needs a running frame loop to subscribe.
    template <class T>
    static Platform::Observable<std::vector<T*>> ObserveRegistered(const std::shared_ptr<ILevelService>& levelService) {
        std::weak_ptr<ILevelService> weak = levelService;
        std::vector<T*> now = levelService->Get<T>();
        return levelService->OnUnlockAsObservable()
            .AsUnit()
            .ThrottleFrame(1)
            .Select([weak](const Platform::Unit&) {
                auto service = weak.lock();
                return service ? service->Get<T>() : std::vector<T*>{};
            })
            .StartWith(std::move(now));
    }
};

} // namespace Brackwell::Dockmere::Level
