/*
 * Builds a screen for a product id in a fixed order: look up the product, check that the parent
 * and the template still exist, instantiate, then fill in the name and icon. A failure before the
 * copy is made leaves nothing to clean up, and the one check after it destroys the copy before
 * throwing.
 */
#include "shell/products/ProductUnlockedScreenFactory.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Dockmere::Products {

ProductUnlockedScreenFactory::ProductUnlockedScreenFactory(std::shared_ptr<const ProductsData> productsData,
                                                           Platform::TemplateRef screenTemplate,
                                                           Platform::Handle<Platform::GameObject> parent)
    : _productsData(std::move(productsData)), _screenTemplate(std::move(screenTemplate)), _parent(std::move(parent)) {
    if (!_screenTemplate.Get()) throw Platform::ArgumentNull("screenTemplate");
}

ProductUnlockedScreen& ProductUnlockedScreenFactory::Create(const ProductPersistenceId& id) const {
    // Refers into the product list, which _productsData keeps alive until Init has used the name
    // and icon.
    const ProductData& product = _productsData->Get(id);
    Platform::GameObject* parent = _parent.Get();
    if (!parent) throw Platform::ObjectDisposed("The parent of product-unlocked screens no longer exists");
    // The constructor's check is not enough, since the template can go away between construction
    // and a later call.
    if (!_screenTemplate.Get()) {
        throw Platform::ObjectDisposed("The product-unlocked screen template " + _screenTemplate.Name() +
                                       " no longer exists");
    }
    Platform::GameObject& copy = _screenTemplate.Instantiate(parent);
    auto* screen = copy.GetComponent<ProductUnlockedScreen>();
    if (!screen) {
        Platform::Destroy(copy);
        throw Platform::InvalidOperation("The template " + _screenTemplate.Name() + " has no ProductUnlockedScreen");
    }
    screen->Init(product.ReadableName(), product.Icon());
    return *screen;
}

} // namespace Brackwell::Dockmere::Products
