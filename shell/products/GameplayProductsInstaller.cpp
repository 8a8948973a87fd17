#include "shell/products/GameplayProductsInstaller.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/products/ProductUnlockedScreenFactory.hpp"

namespace Brackwell::Dockmere::Products {

DOCKMERE_COMPONENT(GameplayProductsInstaller, "GameplayProductsInstaller");

void GameplayProductsInstaller::InstallBindings(Platform::Container& container) {
    if (!_productsData) throw Platform::ArgumentNull("ProductsData");
    if (!_productUnlockedScreenTemplate.Get()) throw Platform::ArgumentNull("ProductUnlockedScreenTemplate");
    if (!_productUnlockedScreenParent.Get()) throw Platform::ArgumentNull("ProductUnlockedScreenParent");
    // The container holds mutable pointers only; the loaded asset offers
    // nothing that changes it.
    container.Bind<ProductsData>()
        .ToSelf()
        .FromInstance(std::const_pointer_cast<ProductsData>(_productsData))
        .AsSingle();
    container.Bind<ProductUnlockedScreenFactory>()
        .ToSelf()
        .FromFactory([data = _productsData, screenTemplate = _productUnlockedScreenTemplate,
                      parent = _productUnlockedScreenParent](Platform::Resolver&) {
            return std::make_shared<ProductUnlockedScreenFactory>(data, screenTemplate, parent);
        })
        .AsSingle();
}

template <class V>
void GameplayProductsInstaller::Fields(V& v) {
    v.Required("ProductsData", _productsData)
        .Required("ProductUnlockedScreenTemplate", _productUnlockedScreenTemplate)
        .Required("ProductUnlockedScreenParent", _productUnlockedScreenParent);
}

DOCKMERE_FIELDS(GameplayProductsInstaller);

} // namespace Brackwell::Dockmere::Products
