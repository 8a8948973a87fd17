// One intake of a service counter: the product it takes from passengers, the
// pile that product lands on and the pile's saved count.
// Content: "ProductsStack" (ProductsStack), "ProductPersistenceIdProvider"
// (ProductPersistenceIdProvider), "ProductPersistentComponentProvider" (the
// saved count's provider), all {"ref": ...} and required.
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/products/ProductPersistenceIdProvider.hpp"
#include "world/stacking/ProductsStack.hpp"
#include "level/stations/ProductPersistentComponentProviderBase.hpp"

namespace Brackwell::Dockmere::Level {

class ExchangerReceiveModule : public Platform::ComponentBase<ExchangerReceiveModule> {
public:
    ExchangerReceiveModule() = default;
    // A copy reads its count from its own provider.
    ExchangerReceiveModule(const ExchangerReceiveModule& other);

    const std::shared_ptr<const Products::ProductPersistenceId>& ProductPersistenceId() const;
    // Pushes one item of the product onto the pile, flying from the given
    // pose, and raises the saved count by one.
    void PushAnimated(const Platform::Vector3& fromPosition, const Platform::Quaternion& fromRotation);
    // The saved count, taken from the provider on first use.
    Persistence::ProductPersistentComponent& ProductsCount();

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<ItemsStacking::ProductsStack> _productsStack;
    Platform::Handle<Products::ProductPersistenceIdProvider> _productPersistenceIdProvider;
    Platform::Handle<ProductPersistentComponentProviderBase> _productPersistentComponentProvider;
    std::shared_ptr<Persistence::ProductPersistentComponent> _products;
};

} // namespace Brackwell::Dockmere::Level
