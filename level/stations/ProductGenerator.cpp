/*
 * Makes items on a timer and records them in a saved count and on a pile. OnInit must run first,
 * as it fetches the count and the config that the accessors hand out. OnRun then watches the count
 * to drive the view and starts the timer through the virtual RunGenerator. Each tick works out the
 * amount with ProductionAmount and passes a positive result to Produce.
 */
#include "level/stations/ProductGenerator.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, ProductGenerator, "ProductGenerator");

// The count and the config are not copied, so Products and Config throw on a copy until its own
// OnInit has run.
ProductGenerator::ProductGenerator(const ProductGenerator& other)
    : Platform::ComponentBase<ProductGenerator, LevelObjectBehaviourBase>(other),
      _productPersistentComponentProvider(other._productPersistentComponentProvider),
      _productPersistenceIdProvider(other._productPersistenceIdProvider),
      _productsStack(other._productsStack),
      _view(other._view) {}

template <class V>
void ProductGenerator::Fields(V& v) {
    LevelObjectBehaviourBase::Fields(v);
    v.Required("ProductPersistentComponentProvider", _productPersistentComponentProvider)
        .Required("ProductPersistenceIdProvider", _productPersistenceIdProvider)
        .Required("ProductsStack", _productsStack)
        .Required("View", _view);
}

DOCKMERE_FIELDS(ProductGenerator);

// With an amount of 3 and a maximum of 10, a count of 8 gives 2 and a count of 10 gives 0. At a
// count of 12 the upper bound is -2, below the lower one; callers go on only with a result above
// 0.
int ProductGenerator::ProductionAmount(int amount, int maxAmount, int count) {
    // Platform::Math::Clamp never assumes lo <= hi (std::clamp would be undefined here).
    return Platform::Math::Clamp(amount, 0, maxAmount - count);
}

void ProductGenerator::OnInit() {
    auto* provider = _productPersistentComponentProvider.Get();
    if (!provider) throw Platform::InvalidOperation("The generator " + GetGameObject().Name() + " has no count provider");
    // ProductPersistentComponentProvider throws here when it has no persistence service yet, so
    // injection has to come before this step.
    _products = provider->Get();
    _config = GetConfig<Configs::ProductGeneratorConfig>();
}

void ProductGenerator::OnRun() {
    Platform::Handle<ProductGenerator> self(this);
    GetGameObject().AddDisposable(Products().ValueProperty().Subscribe([self](const int& count) {
        auto* generator = self.Get();
        if (!generator) return;
        // The comparison also treats a saved count above the maximum as full.
        const bool full = count >= generator->Config().MaxAmount();
        if (auto* view = generator->View()) {
            view->SetWorkingAnimationEnabled(!full);
            view->SetMaxAmountReached(full);
        }
    }));
    GetGameObject().AddDisposable(RunGenerator());
}

Platform::Disposable ProductGenerator::RunGenerator() {
    Platform::Handle<ProductGenerator> self(this);
    // The interval is read once here, while the amount and the maximum are read afresh on each
    // tick.
    return Platform::Interval(Config().Interval()).Subscribe([self](const std::int64_t&) {
        auto* generator = self.Get();
        if (!generator) return;
        const auto& config = generator->Config();
        const int n = ProductionAmount(config.Amount(), config.MaxAmount(), generator->Products().Value());
        if (n > 0) generator->Produce(n);
    });
}

// Does not check the room itself, so n must already be limited by ProductionAmount.
void ProductGenerator::Produce(int n) {
    auto& products = Products();
    products.SetValue(products.Value() + n);
    auto& stack = Stack();
    for (int i = 0; i < n; ++i) stack.Push({ProductId(), true});
}

// Throws for an unset provider and for one without an id, so Produce cannot push an item that has
// no product.
const std::shared_ptr<const Products::ProductPersistenceId>& ProductGenerator::ProductId() const {
    const auto* provider = _productPersistenceIdProvider.Get();
    if (!provider || !provider->Id()) throw Platform::InvalidOperation("The generator " + GetGameObject().Name() + " names no product");
    return provider->Id();
}

Persistence::ProductPersistentComponent& ProductGenerator::Products() const {
    if (!_products) throw Platform::InvalidOperation("The generator " + GetGameObject().Name() + " is not initialised");
    return *_products;
}

const Configs::ProductGeneratorConfig& ProductGenerator::Config() const {
    if (!_config) throw Platform::InvalidOperation("The generator " + GetGameObject().Name() + " is not initialised");
    return *_config;
}

ItemsStacking::ProductsStack& ProductGenerator::Stack() const {
    auto* stack = _productsStack.Get();
    if (!stack) throw Platform::InvalidOperation("The generator " + GetGameObject().Name() + " has no pile");
    return *stack;
}

} // namespace Brackwell::Dockmere::Level
