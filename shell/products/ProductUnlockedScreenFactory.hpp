// Makes product-unlocked screens: a copy of the screen template under the
// parent element, injected by the container that owns that place, showing
// the product's name and icon.
#pragma once

#include <memory>

#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "shell/products/ProductUnlockedScreen.hpp"
#include "shell/products/ProductsData.hpp"

namespace Brackwell::Dockmere::Products {

class ProductUnlockedScreenFactory {
public:
    DOCKMERE_INJECT(ProductUnlockedScreenFactory, std::shared_ptr<const ProductsData>, Platform::TemplateRef,
                    Platform::Handle<Platform::GameObject>)
    // Throws ArgumentNull without the template.
    ProductUnlockedScreenFactory(std::shared_ptr<const ProductsData> productsData, Platform::TemplateRef screenTemplate,
                                 Platform::Handle<Platform::GameObject> parent);

    // The product is looked up first, so an unknown id (ArgumentOutOfRange
    // from ProductsData::Get) leaves no screen behind. Throws
    // ObjectDisposed when the parent or the template is gone, and
    // InvalidOperation (destroying the copy) when the template carries no
    // ProductUnlockedScreen.
    ProductUnlockedScreen& Create(const ProductPersistenceId& id) const;

private:
    std::shared_ptr<const ProductsData> _productsData;
    Platform::TemplateRef _screenTemplate;
    Platform::Handle<Platform::GameObject> _parent;
};

} // namespace Brackwell::Dockmere::Products
