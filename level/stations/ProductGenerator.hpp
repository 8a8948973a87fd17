// A station that makes its product: every interval of its config it adds
// Amount items (clamped to the room left under MaxAmount) to its saved count
// and its output pile. Its view works while the pile is not full and shows
// the full marker when it is; senders sharing the count take from the pile.
//
// Content: "ProductPersistentComponentProvider", "ProductPersistenceIdProvider",
// "ProductsStack", "View" ({"ref": ...}, required), and the level object's
// "PersistenceIdProvider".
#pragma once

#include <memory>

#include "level/level/LevelObjectBehaviourBase.hpp"
#include "level/stations/ProductGeneratorView.hpp"
#include "level/stations/ProductPersistentComponentProviderBase.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "shell/products/ProductPersistenceIdProvider.hpp"
#include "shell/settings/ProductGeneratorConfig.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace Brackwell::Dockmere::Level {

class ProductGenerator : public Platform::ComponentBase<ProductGenerator, LevelObjectBehaviourBase> {
public:
    template <class V>
    void Fields(V& v);

    ProductGenerator() = default;
    // A copy has the settings and none of the run-time state.
    ProductGenerator(const ProductGenerator& other);

    // The room a production fills: Amount clamped to [0, MaxAmount - count]
    // the engine's way, so a count above the maximum gives nothing.
    static int ProductionAmount(int amount, int maxAmount, int count);

protected:
    void OnInit() override;
    void OnRun() override;
    // Starts production; disposing the result stops it.
    virtual Platform::Disposable RunGenerator();

    const std::shared_ptr<const Products::ProductPersistenceId>& ProductId() const;
    Persistence::ProductPersistentComponent& Products() const;
    const Configs::ProductGeneratorConfig& Config() const;
    ItemsStacking::ProductsStack& Stack() const;
    ProductGeneratorView* View() const { return _view.Get(); }
    // Count += n and n items pushed onto the pile, animated.
    void Produce(int n);

private:
    Platform::Handle<ProductPersistentComponentProviderBase> _productPersistentComponentProvider;
    Platform::Handle<Products::ProductPersistenceIdProvider> _productPersistenceIdProvider;
    Platform::Handle<ItemsStacking::ProductsStack> _productsStack;
    Platform::Handle<ProductGeneratorView> _view;
    std::shared_ptr<Persistence::ProductPersistentComponent> _products;
    std::shared_ptr<const Configs::ProductGeneratorConfig> _config;
};

} // namespace Brackwell::Dockmere::Level
