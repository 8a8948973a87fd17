/*
 * Looks the walking speed up afresh at each call and keeps only its two injected sources, so no
 * cached speed has to be refreshed after an upgrade.
 */
#include "world/player/PlayerMoveSpeedProvider.hpp"

#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "world/player/PlayerUpgradeValue.hpp"

namespace Brackwell::Dockmere::Gameplay::Player {

DOCKMERE_REGISTER(Component, PlayerMoveSpeedProvider, "PlayerMoveSpeedProvider");

void PlayerMoveSpeedProvider::Construct(Platform::Resolver& resolver) {
    // Resolved in its own statement because C++ leaves the evaluation order of call arguments
    // open.
    auto levels = resolver.Resolve<LevelStorage>();
    Construct(std::move(levels), resolver.Resolve<Configs::GameplayUpgradesConfig>());
}

void PlayerMoveSpeedProvider::Construct(std::shared_ptr<LevelStorage> levels,
                                        std::shared_ptr<const Configs::GameplayUpgradesConfig> config) {
    _levels = std::move(levels);
    _config = std::move(config);
}

float PlayerMoveSpeedProvider::GetMoveSpeed() const {
    // The pointers go in unchecked; PlayerUpgradeValue tests both before reading the table.
    return PlayerUpgradeValue(_levels.get(), _config.get(), Configs::GameplayUpgradeKind::PlayerMoveSpeed).ValueAsFloat();
}

} // namespace Brackwell::Dockmere::Gameplay::Player
