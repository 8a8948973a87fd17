// Rebuilds a station's visible pile from its saved count when the level
// starts: the count of its own id's saved object (the plain count here; the
// input or output count in its kinds), pushed without animation. It creates
// nothing: without a saved count the pile stays as it is.
//
// Content: "ProductsStack" ({"ref": ...}), "ProductPersistenceIdProvider"
// ({"ref": ...}), both required, and the level object's "PersistenceIdProvider".
#pragma once

#include <memory>

#include "foundation/persistence/IPersistenceService.hpp"
#include "foundation/persistence/PersistentObject.hpp"
#include "level/level/LevelObjectBehaviourBase.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/products/ProductPersistenceIdProvider.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace Brackwell::Dockmere::Level {

class ProductsStackInitializer : public Platform::ComponentBase<ProductsStackInitializer, LevelObjectBehaviourBase>,
                                 public Platform::IInjectable {
public:
    // The most items a rebuilt pile takes from its saved count.
    static constexpr int MaxPileItems = 10'000;

    // Resolves IPersistenceService.
    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> persistence);

    template <class V>
    void Fields(V& v);

    ProductsStackInitializer() = default;
    ProductsStackInitializer(const ProductsStackInitializer& other);

protected:
    void OnInit() override;
    // The saved count of the kind this initialiser reads, or null.
    virtual std::shared_ptr<Persistence::ProductPersistentComponent> FindCount(
        const ::Brackwell::Utils::Persistence::PersistentObject& object) const;

private:
    Platform::Handle<ItemsStacking::ProductsStack> _productsStack;
    Platform::Handle<Products::ProductPersistenceIdProvider> _productPersistenceIdProvider;
    std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> _persistence;
};

} // namespace Brackwell::Dockmere::Level
