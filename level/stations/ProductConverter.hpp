// A station that turns FromAmount input items into ToAmount output items
// every interval of its config. It works on the input and output counts of
// its own id's saved object, which its input receiver and its output sender
// share. It converts only when the whole output fits under the output
// maximum, so no input is used up for output that cannot be made.
//
// Content: "InProductPersistenceIdProvider", "OutProductPersistenceIdProvider",
// "InProductsStack", "OutProductsStack", "View" ({"ref": ...}, required), and
// the level object's "PersistenceIdProvider".
#pragma once

#include <memory>

#include "foundation/persistence/IPersistenceService.hpp"
#include "level/level/LevelObjectBehaviourBase.hpp"
#include "level/stations/ProductConverterView.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/products/ProductPersistenceIdProvider.hpp"
#include "shell/settings/ProductConverterConfig.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace Brackwell::Dockmere::Level {

class ProductConverter : public Platform::ComponentBase<ProductConverter, LevelObjectBehaviourBase>,
                         public Platform::IInjectable {
public:
    // Resolves IPersistenceService.
    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> persistence);

    // Enough input for one conversion and room for its whole output.
    bool CanConvert() const;

    template <class V>
    void Fields(V& v);

    ProductConverter() = default;
    // A copy has the settings and none of the run-time state.
    ProductConverter(const ProductConverter& other);

protected:
    void OnInit() override;
    void OnRun() override;

private:
    void Convert();

    Platform::Handle<Products::ProductPersistenceIdProvider> _inProductPersistenceIdProvider;
    Platform::Handle<Products::ProductPersistenceIdProvider> _outProductPersistenceIdProvider;
    Platform::Handle<ItemsStacking::ProductsStack> _inProductsStack;
    Platform::Handle<ItemsStacking::ProductsStack> _outProductsStack;
    Platform::Handle<ProductConverterView> _view;
    std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> _persistence;
    std::shared_ptr<Persistence::ProductPersistentComponent> _inProducts;
    std::shared_ptr<Persistence::ProductPersistentComponent> _outProducts;
    std::shared_ptr<const Configs::ProductConverterConfig> _config;
};

} // namespace Brackwell::Dockmere::Level
