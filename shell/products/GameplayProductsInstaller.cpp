/*
 * Publishes the scene's product services to a dependency container. The references come from
 * content through Fields, and InstallBindings verifies them before binding the product data, a
 * view of the template pools and the factory for the unlocked screen. The scene objects are passed
 * on as references, not created here.
 */
#include "shell/products/GameplayProductsInstaller.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/pools/SceneKeyedObjectPoolsStorage.hpp"
#include "shell/products/ProductUnlockedScreenFactory.hpp"

namespace Brackwell::Dockmere::Products {

DOCKMERE_REGISTER(Component, GameplayProductsInstaller, "GameplayProductsInstaller");

void GameplayProductsInstaller::InstallBindings(Platform::Container& container) {
    // All four checks come before the first Bind, so a missing reference leaves the container
    // unchanged. Each error carries the content field's name, which shows what to fill in.
    if (!_productsData) throw Platform::ArgumentNull("ProductsData");
    if (!_productTemplatePool.Get()) throw Platform::ArgumentNull("ProductTemplatePool");
    if (!_productUnlockedScreenTemplate.Get()) throw Platform::ArgumentNull("ProductUnlockedScreenTemplate");
    if (!_productUnlockedScreenParent.Get()) throw Platform::ArgumentNull("ProductUnlockedScreenParent");
    // The container holds mutable pointers only; the loaded asset offers
    // nothing that changes it.
    container.Bind<ProductsData>()
        .ToSelf()
        .FromInstance(std::const_pointer_cast<ProductsData>(_productsData))
        .AsSingle();
    // The pools stay the scene object's; the container hands out a view of
    // them that notices when the scene is gone.
    using Pools = Utils::Pools::IKeyedObjectPoolsStorage<ProductPersistenceIdRef>;
    // The handle is converted to the interface type, so users of the view depend on the key type
    // and not on the concrete pool component.
    container.Bind<Utils::Pools::SceneKeyedObjectPoolsStorage<ProductPersistenceIdRef>>()
        .To<Pools>()
        .FromInstance(std::make_shared<Utils::Pools::SceneKeyedObjectPoolsStorage<ProductPersistenceIdRef>>(
            Platform::Handle<Pools>(_productTemplatePool)))
        .AsSingle();
    // The template and parent are given explicitly because they are this installer's own scene
    // references.
    container.Bind<ProductUnlockedScreenFactory>()
        .ToSelf()
        .AsSingle()
        .WithArguments(_productUnlockedScreenTemplate, _productUnlockedScreenParent);
}

template <class V>
void GameplayProductsInstaller::Fields(V& v) {
    // Required covers what the content must supply at load; the checks in InstallBindings also
    // catch a referenced object that is gone by the time of binding.
    v.Required("ProductsData", _productsData)
        .Required("ProductTemplatePool", _productTemplatePool)
        .Required("ProductUnlockedScreenTemplate", _productUnlockedScreenTemplate)
        .Required("ProductUnlockedScreenParent", _productUnlockedScreenParent);
}

DOCKMERE_FIELDS(GameplayProductsInstaller);

} // namespace Brackwell::Dockmere::Products
