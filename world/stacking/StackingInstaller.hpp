// Gameplay-scene installer of the stacks' shared parts: the scene's slot
// pool, bound as Handle<ItemsStackSlotsPool> for every stack's Construct.
// It lives in the world layer because the shell's products installer cannot
// name a world type.
// With a product pool it also binds that pool as
// Handle<IKeyedObjectPoolsStorage<ProductKey>>, the items pool every
// ProductsStack's Construct resolves.
// Content: "SlotsPool" ({"ref": ...}, required), "ProductPool" ({"ref": ...}
// to a ProductTemplatePoolBehaviour).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"
#include "shell/products/ProductTemplatePoolBehaviour.hpp"
#include "world/stacking/ItemsStackSlotsPool.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

class StackingInstaller : public Platform::ComponentBase<StackingInstaller>, public Platform::IInstaller {
public:
    void SetSlotsPool(Platform::Handle<ItemsStackSlotsPool> pool) { _slotsPool = std::move(pool); }

    // Throws ArgumentNull without a slot pool, so the scene fails at its load.
    void InstallBindings(Platform::Container& container) override;
    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<ItemsStackSlotsPool> _slotsPool;
    Platform::Handle<Products::ProductTemplatePoolBehaviour> _productPool;
};

} // namespace Brackwell::Dockmere::ItemsStacking
