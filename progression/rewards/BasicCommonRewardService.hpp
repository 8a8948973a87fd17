// The common reward: the configured currency and the money one flight of
// the configured departure area earns now. The area is found once, on the
// first call, as the first registered area with the id, and kept; until an
// area with the id is in play every call fails, and so does every reward
// made from it. Written over the area type so tests can stand one in; the
// game's is CommonRewardService.
#pragma once

#include <memory>

#include "level/level/ILevelService.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Handle.hpp"
#include "progression/rewards/ICommonRewardService.hpp"
#include "shell/settings/LevelObjectPersistenceId.hpp"
#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Dockmere::Rewards {

template <class Area>
class BasicCommonRewardService : public ICommonRewardService {
public:
    BasicCommonRewardService(std::shared_ptr<Level::ILevelService> levelService,
                             std::shared_ptr<const Level::LevelObjectPersistenceId> departureAreaId,
                             std::shared_ptr<const Products::ProductPersistenceId> productPersistenceId)
        : _levelService(std::move(levelService)),
          _departureAreaId(std::move(departureAreaId)),
          _productPersistenceId(std::move(productPersistenceId)) {
        if (!_levelService) throw Platform::ArgumentNull("levelService");
        if (!_departureAreaId) throw Platform::ArgumentNull("departureAreaId");
        if (!_productPersistenceId) throw Platform::ArgumentNull("productPersistenceId");
    }

    // InvalidOperation while no area with the id is registered, or once the
    // kept area is gone.
    CommonReward CalculateReward() override {
        if (!_found) {
            Area* area = _levelService->template Find<Area>(*_departureAreaId);
            if (!area) {
                throw Platform::InvalidOperation("No departure area is registered with the id '" +
                                                 _departureAreaId->ToString() + "' for the common reward");
            }
            _area = Platform::Handle<Area>(*area);
            _found = true;
        }
        Area* area = _area.Get();
        if (!area) throw Platform::ObjectDisposed("The common reward's departure area");
        return CommonReward{_productPersistenceId, area->GetCurrentFlightRewardAmount()};
    }

private:
    std::shared_ptr<Level::ILevelService> _levelService;
    std::shared_ptr<const Level::LevelObjectPersistenceId> _departureAreaId;
    std::shared_ptr<const Products::ProductPersistenceId> _productPersistenceId;
    Platform::Handle<Area> _area;
    bool _found = false;
};

} // namespace Brackwell::Dockmere::Rewards
