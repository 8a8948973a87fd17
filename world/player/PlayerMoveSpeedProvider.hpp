// The player's walking speed: the move-speed upgrade table's value at the
// current upgrade level, read at every call so a raise applies at the next
// physics step. The level is clamped to the table (see NumberUpgradeTable).
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "platform/di/IInjectable.hpp"
#include "shell/settings/GameplayUpgradesConfig.hpp"
#include "shell/upgrades/IUpgradesLevelStorage.hpp"
#include "world/characters/MoveSpeedProviderBase.hpp"

namespace Brackwell::Dockmere::Gameplay::Player {

class PlayerMoveSpeedProvider : public Platform::ComponentBase<PlayerMoveSpeedProvider, Characters::MoveSpeedProviderBase>,
                                public Platform::IInjectable {
public:
    using LevelStorage = Upgrades::IUpgradesLevelStorage<Configs::GameplayUpgradeKind>;

    PlayerMoveSpeedProvider() = default;
    PlayerMoveSpeedProvider(const PlayerMoveSpeedProvider& other) : ComponentBase(other) {}

    // Resolves the gameplay upgrade levels and GameplayUpgradesConfig.
    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::shared_ptr<LevelStorage> levels, std::shared_ptr<const Configs::GameplayUpgradesConfig> config);

    // Throws InvalidOperation before injection.
    float GetMoveSpeed() const override;

private:
    std::shared_ptr<LevelStorage> _levels;
    std::shared_ptr<const Configs::GameplayUpgradesConfig> _config;
};

} // namespace Brackwell::Dockmere::Gameplay::Player
