#include "shell/products/GameplayProductsInstaller.hpp"

#include "platform/core/CloneContext.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/pools/SceneKeyedObjectPoolsStorage.hpp"
#include "shell/products/ProductUnlockedScreenFactory.hpp"

namespace Brackwell::Dockmere::Products {

DOCKMERE_REGISTER(Component, GameplayProductsInstaller, "GameplayProductsInstaller");

void GameplayProductsInstaller::SetParts(std::shared_ptr<const ProductsData> productsData,
                                         Platform::TemplateRef screenTemplate,
                                         Platform::Handle<Platform::GameObject> screenParent) {
    _productsData = std::move(productsData);
    _productUnlockedScreenTemplate = std::move(screenTemplate);
    _productUnlockedScreenParent = std::move(screenParent);
}

void GameplayProductsInstaller::InstallBindings(Platform::Container& container) {
    if (!_productsData) throw Platform::ArgumentNull("_productsData");
    if (!_productTemplatePool.Get()) throw Platform::ArgumentNull("_productTemplatePool");
    if (!_productUnlockedScreenTemplate.Get()) throw Platform::ArgumentNull("_productUnlockedScreenTemplate");
    if (!_productUnlockedScreenParent.Get()) throw Platform::ArgumentNull("_productUnlockedScreenParent");
    // The container holds mutable pointers only; the loaded asset offers
    // nothing that changes it.
    container.Bind<ProductsData>()
        .ToSelf()
        .FromInstance(std::const_pointer_cast<ProductsData>(_productsData))
        .AsSingle();
    // The pools stay the scene object's; the container hands out a view of
    // them that notices when the scene is gone.
    using Pools = Utils::Pools::IKeyedObjectPoolsStorage<ProductPersistenceIdRef>;
    container.Bind<Utils::Pools::SceneKeyedObjectPoolsStorage<ProductPersistenceIdRef>>()
        .To<Pools>()
        .FromInstance(std::make_shared<Utils::Pools::SceneKeyedObjectPoolsStorage<ProductPersistenceIdRef>>(
            Platform::Handle<Pools>(_productTemplatePool)))
        .AsSingle();
    container.Bind<ProductUnlockedScreenFactory>()
        .ToSelf()
        .AsSingle()
        .WithArguments(_productUnlockedScreenTemplate, _productUnlockedScreenParent);
}

void GameplayProductsInstaller::ReadFields(Platform::FieldReader& reader) {
    reader.Required("_productsData", _productsData)
        .Required("_productTemplatePool", _productTemplatePool)
        .Required("_productUnlockedScreenTemplate", _productUnlockedScreenTemplate)
        .Required("_productUnlockedScreenParent", _productUnlockedScreenParent);
}

void GameplayProductsInstaller::RemapHandles(Platform::CloneContext& context) {
    context.RemapInPlace(_productTemplatePool);
    context.RemapInPlace(_productUnlockedScreenParent);
}

} // namespace Brackwell::Dockmere::Products
