// A generator that uses fish: it produces only while a fish lies on its input
// pile, and each production takes one fish from the pile and lowers the saved
// fish count with it, so count and pile stay equal. The input-full marker
// shows while the fish count is at the generator's maximum.
//
// Content: the generator's fields, plus "SushiProductPersistentComponentProvider",
// "SushiProductsStack" ({"ref": ...}) and "FishPersistenceId" ({"id": ...}), all required.
#pragma once

#include <memory>

#include "level/stations/ProductGenerator.hpp"

namespace Brackwell::Dockmere::Level {

class ProductGeneratorSushi : public Platform::ComponentBase<ProductGeneratorSushi, ProductGenerator> {
public:
    template <class V>
    void Fields(V& v);

    ProductGeneratorSushi() = default;
    ProductGeneratorSushi(const ProductGeneratorSushi& other);

protected:
    void OnInit() override;
    void OnRun() override;
    Platform::Disposable RunGenerator() override;

private:
    Platform::Handle<ProductPersistentComponentProviderBase> _sushiProductPersistentComponentProvider;
    Platform::Handle<ItemsStacking::ProductsStack> _sushiProductsStack;
    std::shared_ptr<const Products::ProductPersistenceId> _fishPersistenceId;
    std::shared_ptr<Persistence::ProductPersistentComponent> _sushiProducts;
};

} // namespace Brackwell::Dockmere::Level
