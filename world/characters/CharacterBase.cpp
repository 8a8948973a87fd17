/*
 * Gives other code one place to reach a character's parts, which sit behind scene handles. The
 * handles are looked up at each use and not cached, so a part that has gone is reported with the
 * character's name instead of being dereferenced. Construct is the one step that copies something
 * in: the config, found by the id from the ids provider.
 */
#include "world/characters/CharacterBase.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/core/Transform.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/characters/Character.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

// Registered here because Character itself is an empty class in a header.
DOCKMERE_REGISTER(Component, Character, "Character");

template <class V>
void CharacterBase::Fields(V& v) {
    v.Required("IdsProvider", _idsProvider)
        .Required("ProductsStack", _productsStack)
        .Required("ProductReceivePermission", _productReceivePermission)
        .Required("MoveSpeedProvider", _moveSpeedProvider)
        .Field("CommonProductsFlightAnchor", _commonProductsFlightAnchor);
}

DOCKMERE_FIELDS(CharacterBase);

void CharacterBase::Construct(Platform::Resolver& resolver) { Construct(*resolver.Resolve<Configs::ConfigsData>()); }

void CharacterBase::Construct(const Configs::ConfigsData& configs) {
    const CharacterIdsProvider* ids = _idsProvider.Get();
    // Checked first, as the id is dereferenced for the lookup below.
    if (!ids || !ids->Id()) throw Platform::InvalidOperation("Character " + GetGameObject().Name() + " has no character id");
    _config = configs.Get<Configs::CharacterConfig>(*ids->Id());
}

ItemsStacking::ProductsStack& CharacterBase::ProductsStack() const {
    auto* stack = _productsStack.Get();
    if (!stack) throw Platform::InvalidOperation("Character " + GetGameObject().Name() + " has no products stack");
    return *stack;
}

// Unlike the stack, permission and speed getters, this returns null when the ids provider is
// missing, so callers must check.
std::shared_ptr<const CharacterTypeId> CharacterBase::TypeId() const {
    const CharacterIdsProvider* ids = _idsProvider.Get();
    return ids ? ids->TypeId() : nullptr;
}

Platform::Transform& CharacterBase::CommonProductsFlightAnchor() const {
    // The anchor is optional, hence a fallback and no exception.
    if (auto* anchor = _commonProductsFlightAnchor.Get()) return anchor->GetTransform();
    return GetTransform();
}

// Shared by CanReceiveProduct and GetStackCapacity, so what a character may take and how much come
// from the same component.
ProductReceivePermissionBase& CharacterBase::Permission() const {
    auto* permission = _productReceivePermission.Get();
    if (!permission) throw Platform::InvalidOperation("Character " + GetGameObject().Name() + " has no receive permission");
    return *permission;
}

bool CharacterBase::CanReceiveProduct(const std::shared_ptr<const Products::ProductPersistenceId>& productId) const {
    return Permission().CanReceiveProduct(productId);
}

int CharacterBase::GetStackCapacity() const { return Permission().GetStackCapacity(); }

// Throws without a provider, as no default speed would be right for every character.
float CharacterBase::GetDesiredMoveSpeed() const {
    auto* provider = _moveSpeedProvider.Get();
    if (!provider) throw Platform::InvalidOperation("Character " + GetGameObject().Name() + " has no move-speed provider");
    return provider->GetMoveSpeed();
}

} // namespace Brackwell::Dockmere::Gameplay::Characters
