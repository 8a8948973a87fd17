// Gameplay-scene installer of the products: the product list, the scene's
// product item pools (as the pools keyed by product id) and the
// product-unlocked screen factory with its template and parent.
//
// Content fields: "ProductsData" ({"data": ...}), "ProductTemplatePool"
// ({"ref": ...} to a ProductTemplatePoolBehaviour), "ProductUnlockedScreenTemplate"
// ({"template": ...}) and "ProductUnlockedScreenParent" ({"ref": ...}), all required.
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "shell/products/ProductTemplatePoolBehaviour.hpp"
#include "shell/products/ProductsData.hpp"

namespace Brackwell::Dockmere::Products {

class GameplayProductsInstaller : public Platform::ComponentBase<GameplayProductsInstaller>,
                                  public Platform::IInstaller {
public:
    // Throws ArgumentNull when a part is missing, so a scene without them
    // fails at its load rather than at the first unlock.
    void InstallBindings(Platform::Container& container) override;

    template <class V>
    void Fields(V& v);

private:
    std::shared_ptr<const ProductsData> _productsData;
    Platform::Handle<ProductTemplatePoolBehaviour> _productTemplatePool;
    Platform::TemplateRef _productUnlockedScreenTemplate;
    Platform::Handle<Platform::GameObject> _productUnlockedScreenParent;
};

} // namespace Brackwell::Dockmere::Products
