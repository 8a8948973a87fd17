/*
 * Ties production to fish on an input pile by extending the generator's steps. OnInit adds the
 * fish count to what the base fetches, and OnRun adds a watch on that count for the view. The base
 * OnRun then starts the RunGenerator defined here in place of its own. A tick changes nothing
 * unless there is both output room and a fish.
 */
#include "level/stations/ProductGeneratorSushi.hpp"

#include <algorithm>

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, ProductGeneratorSushi, "ProductGeneratorSushi");

// The fish count is not copied; the copy fetches it in its own OnInit.
ProductGeneratorSushi::ProductGeneratorSushi(const ProductGeneratorSushi& other)
    : Platform::ComponentBase<ProductGeneratorSushi, ProductGenerator>(other),
      _sushiProductPersistentComponentProvider(other._sushiProductPersistentComponentProvider),
      _sushiProductsStack(other._sushiProductsStack),
      _fishPersistenceId(other._fishPersistenceId) {}

template <class V>
void ProductGeneratorSushi::Fields(V& v) {
    ProductGenerator::Fields(v);
    v.Required("SushiProductPersistentComponentProvider", _sushiProductPersistentComponentProvider)
        .Required("SushiProductsStack", _sushiProductsStack)
        .Required("FishPersistenceId", _fishPersistenceId);
}

DOCKMERE_FIELDS(ProductGeneratorSushi);

void ProductGeneratorSushi::OnInit() {
    ProductGenerator::OnInit();
    auto* provider = _sushiProductPersistentComponentProvider.Get();
    if (!provider) throw Platform::InvalidOperation("The generator " + GetGameObject().Name() + " has no fish count provider");
    _sushiProducts = provider->Get();
}

void ProductGeneratorSushi::OnRun() {
    Platform::Handle<ProductGeneratorSushi> self(this);
    GetGameObject().AddDisposable(_sushiProducts->ValueProperty().Subscribe([self](const int& fish) {
        auto* generator = self.Get();
        if (!generator) return;
        if (auto* view = generator->View()) view->SetMaxAmountReachedIn(fish >= generator->Config().MaxAmount());
    }));
    ProductGenerator::OnRun();
}

Platform::Disposable ProductGeneratorSushi::RunGenerator() {
    Platform::Handle<ProductGeneratorSushi> self(this);
    return Platform::Interval(Config().Interval()).Subscribe([self](const std::int64_t&) {
        auto* generator = self.Get();
        if (!generator) return;
        auto* input = generator->_sushiProductsStack.Get();
        if (!input) return;
        const auto& config = generator->Config();
        const int n = ProductionAmount(config.Amount(), config.MaxAmount(), generator->Products().Value());
        // Both tests come before the first change, so a full output costs no fish and a missing
        // fish makes no items.
        if (n <= 0 || input->CountOf(generator->_fishPersistenceId) < 1) return;
        // A production costs one fish whatever n is: with an amount of 3 and room for 1, the fish
        // yields a single item.
        generator->Produce(n);
        ItemsStacking::ItemPopResult popped;
        input->TryPop(generator->_fishPersistenceId, popped);
        auto& fish = *generator->_sushiProducts;
        // Held at 0, so a saved count of 0 with a fish still on the pile does not become -1.
        fish.SetValue(std::max(0, fish.Value() - 1));
    });
}

} // namespace Brackwell::Dockmere::Level
