// The player's carrying limit: the stack-capacity upgrade table's value at
// the current level, truncated toward zero; the player takes any product
// while its stack holds fewer units than that. The level is clamped to the
// table (see NumberUpgradeTable).
// Content: "ProductsStack" ({"ref": ...}, required).
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "shell/settings/GameplayUpgradesConfig.hpp"
#include "shell/upgrades/IUpgradesLevelStorage.hpp"
#include "world/characters/ProductReceivePermissionBase.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace Brackwell::Dockmere::Gameplay::Player {

class PlayerProductReceivePermission
    : public Platform::ComponentBase<PlayerProductReceivePermission, Characters::ProductReceivePermissionBase>,
      public Platform::IInjectable {
public:
    using LevelStorage = Upgrades::IUpgradesLevelStorage<Configs::GameplayUpgradeKind>;

    PlayerProductReceivePermission() = default;
    PlayerProductReceivePermission(const PlayerProductReceivePermission& other)
        : ComponentBase(other), _productsStack(other._productsStack) {}

    // Resolves the gameplay upgrade levels and GameplayUpgradesConfig.
    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::shared_ptr<LevelStorage> levels, std::shared_ptr<const Configs::GameplayUpgradesConfig> config);

    // Both throw InvalidOperation before injection.
    bool CanReceiveProduct(const std::shared_ptr<const Products::ProductPersistenceId>& productId) const override;
    int GetStackCapacity() const override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<ItemsStacking::ProductsStack> _productsStack;
    std::shared_ptr<LevelStorage> _levels;
    std::shared_ptr<const Configs::GameplayUpgradesConfig> _config;
};

} // namespace Brackwell::Dockmere::Gameplay::Player
