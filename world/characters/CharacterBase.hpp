// A character's root: ties its ids, its product stack, the permission that
// says what it may take and how much, its speed and the anchor flying goods
// aim at. Its config (hand-over intervals) comes from the configs data at
// injection, by the character's template id.
// Content: "IdsProvider", "ProductsStack", "ProductReceivePermission",
// "MoveSpeedProvider" ({"ref": ...}, required), "CommonProductsFlightAnchor"
// ({"ref": ...}; the root itself when unset).
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "shell/settings/CharacterConfig.hpp"
#include "shell/settings/ConfigsData.hpp"
#include "world/characters/CharacterIdsProvider.hpp"
#include "world/characters/MoveSpeedProviderBase.hpp"
#include "world/characters/ProductReceivePermissionBase.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class CharacterBase : public Platform::Component, public Platform::IInjectable {
public:
    // Resolves the ConfigsData.
    void Construct(Platform::Resolver& resolver) override;
    // Throws InvalidOperation when no config has the character's id.
    void Construct(const Configs::ConfigsData& configs);

    ItemsStacking::ProductsStack& ProductsStack() const;
    // Null before injection.
    const std::shared_ptr<const Configs::CharacterConfig>& Config() const { return _config; }
    std::shared_ptr<const CharacterTypeId> TypeId() const;
    Platform::Transform& CommonProductsFlightAnchor() const;

    bool CanReceiveProduct(const std::shared_ptr<const Products::ProductPersistenceId>& productId) const;
    int GetStackCapacity() const;
    // Read at every call: movement reads it every step.
    float GetDesiredMoveSpeed() const;

    template <class V>
    void Fields(V& v);

protected:
    CharacterBase() = default;
    CharacterBase(const CharacterBase& other) = default;

private:
    ProductReceivePermissionBase& Permission() const;

    Platform::Handle<CharacterIdsProvider> _idsProvider;
    Platform::Handle<ItemsStacking::ProductsStack> _productsStack;
    Platform::Handle<ProductReceivePermissionBase> _productReceivePermission;
    Platform::Handle<MoveSpeedProviderBase> _moveSpeedProvider;
    Platform::Handle<Platform::GameObject> _commonProductsFlightAnchor;
    std::shared_ptr<const Configs::CharacterConfig> _config;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
