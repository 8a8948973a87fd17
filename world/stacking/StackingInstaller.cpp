/*
 * Publishes a scene's stacking pools in the container as shared handles for the stacks to resolve.
 * The slot pool is mandatory and checked before anything is bound; the product pool is optional,
 * and without it no items pool is bound here.
 */
#include "world/stacking/StackingInstaller.hpp"

#include <memory>

#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

DOCKMERE_REGISTER(Component, StackingInstaller, "StackingInstaller");

void StackingInstaller::InstallBindings(Platform::Container& container) {
    if (!_slotsPool) throw Platform::ArgumentNull("SlotsPool");
    container.Bind<Platform::Handle<ItemsStackSlotsPool>>()
        .ToSelf()
        .FromInstance(std::make_shared<Platform::Handle<ItemsStackSlotsPool>>(_slotsPool))
        .AsSingle();
    if (auto* products = _productPool.Get()) {
        using ItemsPool = ProductsStack::ItemsPool;
        // The handle is built from an ItemsPool pointer because stacks ask for the pool interface,
        // not for the concrete component.
        container.Bind<Platform::Handle<ItemsPool>>()
            .ToSelf()
            .FromInstance(std::make_shared<Platform::Handle<ItemsPool>>(static_cast<ItemsPool*>(products)))
            .AsSingle();
    }
}

template <class V>
void StackingInstaller::Fields(V& v) { v.Required("SlotsPool", _slotsPool).Field("ProductPool", _productPool); }

DOCKMERE_FIELDS(StackingInstaller);

} // namespace Brackwell::Dockmere::ItemsStacking
