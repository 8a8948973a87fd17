/*
 * Decides whether the player can take another product by comparing the stack's present count with
 * a capacity read from the upgrade table. Neither number is stored, so an upgrade or a removed
 * item counts at the next question.
 */
#include "world/player/PlayerProductReceivePermission.hpp"

#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/player/PlayerUpgradeValue.hpp"

namespace Brackwell::Dockmere::Gameplay::Player {

DOCKMERE_REGISTER(Component, PlayerProductReceivePermission, "PlayerProductReceivePermission");

template <class V>
void PlayerProductReceivePermission::Fields(V& v) {
    v.Required("ProductsStack", _productsStack);
}

DOCKMERE_FIELDS(PlayerProductReceivePermission);

void PlayerProductReceivePermission::Construct(Platform::Resolver& resolver) {
    auto levels = resolver.Resolve<LevelStorage>();
    Construct(std::move(levels), resolver.Resolve<Configs::GameplayUpgradesConfig>());
}

void PlayerProductReceivePermission::Construct(std::shared_ptr<LevelStorage> levels,
                                               std::shared_ptr<const Configs::GameplayUpgradesConfig> config) {
    _levels = std::move(levels);
    _config = std::move(config);
}

int PlayerProductReceivePermission::GetStackCapacity() const {
    return PlayerUpgradeValue(_levels.get(), _config.get(), Configs::GameplayUpgradeKind::PlayerStackCapacity)
        .ValueAsInteger();
}

bool PlayerProductReceivePermission::CanReceiveProduct(const std::shared_ptr<const Products::ProductPersistenceId>&) const {
    const auto* stack = _productsStack.Get();
    // The comparison is strict: at capacity 5, a stack of 4 accepts one more and a stack of 5
    // refuses. A missing stack refuses too, and does so before the capacity is read. The product
    // id plays no part.
    return stack && stack->Count() < GetStackCapacity();
}

} // namespace Brackwell::Dockmere::Gameplay::Player
