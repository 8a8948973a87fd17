/*
 * Moves a received item onto the pile and keeps the saved count in step. The product id and the
 * count come from separate providers behind handles, and a missing one throws with the object's
 * name. The count is looked up late and then kept for the module's lifetime.
 */
#include "level/exchangers/ExchangerReceiveModule.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, ExchangerReceiveModule, "ExchangerReceiveModule");

// _products is left out on purpose: it starts null in the copy, so the first ProductsCount call
// there does its own lookup instead of sharing the source's cached count.
ExchangerReceiveModule::ExchangerReceiveModule(const ExchangerReceiveModule& other)
    : ComponentBase(other),
      _productsStack(other._productsStack),
      _productPersistenceIdProvider(other._productPersistenceIdProvider),
      _productPersistentComponentProvider(other._productPersistentComponentProvider) {}

template <class V>
void ExchangerReceiveModule::Fields(V& v) {
    v.Required("ProductsStack", _productsStack)
        .Required("ProductPersistenceIdProvider", _productPersistenceIdProvider)
        .Required("ProductPersistentComponentProvider", _productPersistentComponentProvider);
}

DOCKMERE_FIELDS(ExchangerReceiveModule);

const std::shared_ptr<const Products::ProductPersistenceId>& ExchangerReceiveModule::ProductPersistenceId() const {
    auto* provider = _productPersistenceIdProvider.Get();
    if (!provider) throw InvalidOperation("ExchangerReceiveModule on " + GetGameObject().Name() + " has no product");
    return provider->Id();
}

Persistence::ProductPersistentComponent& ExchangerReceiveModule::ProductsCount() {
    // A failed lookup leaves _products null, so a later call tries again.
    if (!_products) {
        auto* provider = _productPersistentComponentProvider.Get();
        if (!provider) throw InvalidOperation("ExchangerReceiveModule on " + GetGameObject().Name() + " has no count");
        _products = provider->Get();
        if (!_products) throw InvalidOperation("ExchangerReceiveModule on " + GetGameObject().Name() + " got no count");
    }
    return *_products;
}

void ExchangerReceiveModule::PushAnimated(const Vector3& fromPosition, const Quaternion& fromRotation) {
    auto* stack = _productsStack.Get();
    if (!stack) throw InvalidOperation("ExchangerReceiveModule on " + GetGameObject().Name() + " has no pile");
    // Fetched before the push: if the count is missing, this throws while the pile is still
    // unchanged. With a saved count of 4, a successful push ends at 5.
    Persistence::ProductPersistentComponent& products = ProductsCount();
    stack->Push({ProductPersistenceId(), true}, fromPosition, fromRotation);
    products.SetValue(products.Value() + 1);
}

} // namespace Brackwell::Dockmere::Level
