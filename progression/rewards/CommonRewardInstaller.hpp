// Gameplay-scene installer of the common reward: CommonRewardService, single,
// as itself and as ICommonRewardService, paying "RewardProductPersistenceId"
// (the currency, money) and reading the flight reward of the departure area
// "DepartureAreaId"; both ids required.
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "platform/di/IInstaller.hpp"
#include "shell/settings/LevelObjectPersistenceId.hpp"
#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Dockmere::Rewards {

class CommonRewardInstaller : public Platform::ComponentBase<CommonRewardInstaller>, public Platform::IInstaller {
public:
    void InstallBindings(Platform::Container& container) override;

    template <class V>
    void Fields(V& v);

private:
    std::shared_ptr<const Products::ProductPersistenceId> _rewardProductPersistenceId;
    std::shared_ptr<const Level::LevelObjectPersistenceId> _departureAreaId;
};

} // namespace Brackwell::Dockmere::Rewards
