/*
 * Turns a saved product count into items on a pile during OnInit. Injection has to come first:
 * Construct stores the persistence service, and OnInit throws without it. The count is looked up
 * under the level object's own persistence id, with FindCount as the point where a derived class
 * can pick another component, while the product id of the pushed items comes from a separate
 * provider. A missing saved object or count ends the work quietly; a missing stack or product
 * provider is an error only once there is a count to show.
 */
#include "level/stations/ProductsStackInitializer.hpp"

#include <utility>

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/stacking/ItemsStackExtension.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, ProductsStackInitializer, "ProductsStackInitializer");

// The persistence service is left out, so a copy has to be injected itself before its OnInit; the
// two handles are copied as they are.
ProductsStackInitializer::ProductsStackInitializer(const ProductsStackInitializer& other)
    : Platform::ComponentBase<ProductsStackInitializer, LevelObjectBehaviourBase>(other),
      _productsStack(other._productsStack),
      _productPersistenceIdProvider(other._productPersistenceIdProvider) {}

template <class V>
void ProductsStackInitializer::Fields(V& v) {
    LevelObjectBehaviourBase::Fields(v);
    v.Required("ProductsStack", _productsStack).Required("ProductPersistenceIdProvider", _productPersistenceIdProvider);
}

DOCKMERE_FIELDS(ProductsStackInitializer);

void ProductsStackInitializer::Construct(Platform::Resolver& resolver) {
    Construct(resolver.Resolve<::Brackwell::Utils::Persistence::IPersistenceService>());
}

void ProductsStackInitializer::Construct(std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> persistence) {
    if (!persistence) throw Platform::ArgumentNull("persistence");
    _persistence = std::move(persistence);
}

std::shared_ptr<Persistence::ProductPersistentComponent> ProductsStackInitializer::FindCount(
    const ::Brackwell::Utils::Persistence::PersistentObject& object) const {
    return object.FirstOrDefault<Persistence::ProductPersistentComponent>();
}

void ProductsStackInitializer::OnInit() {
    if (!_persistence) throw Platform::InvalidOperation("The pile initialiser " + GetGameObject().Name() + " is not injected");
    std::shared_ptr<::Brackwell::Utils::Persistence::PersistentObject> object;
    if (!_persistence->TryGet(GetPersistenceId(), object) || !object) return;
    auto count = FindCount(*object);
    if (!count) return;
    auto* stack = _productsStack.Get();
    const auto* product = _productPersistenceIdProvider.Get();
    if (!stack || !product) throw Platform::InvalidOperation("The pile initialiser " + GetGameObject().Name() + " is not set up");
    // A pile holds real objects; a saved count no station could reach (an
    // edited or damaged save) would hang the start building millions of them.
    // The count is brought down with the pile, so the two stay equal.
    if (count->Value() > MaxPileItems) {
        Platform::Log::Warning("The pile of " + GetGameObject().Name() + " was saved with " + std::to_string(count->Value()) +
                               " items, more than a pile holds; it starts with " + std::to_string(MaxPileItems));
        // With a saved 25,000 the count itself becomes 10,000 before the push below reads it
        // again; exactly 10,000 passes untouched.
        count->SetValue(MaxPileItems);
    }
    ItemsStacking::ItemsStackExtension::PushWithCount(*stack, {product->Id(), false}, count->Value());
}

} // namespace Brackwell::Dockmere::Level
