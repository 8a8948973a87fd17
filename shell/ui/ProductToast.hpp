// A toast that stays where the scene puts it (a reward pile, a screen): it
// shows an amount of one product with the product's icon through the
// animator-driven toast look. The label's text at the first showing is the
// pattern every showing formats, so an amount is never written into a text
// that already holds one.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "shell/products/CommonProductsData.hpp"
#include "shell/products/ProductsData.hpp"
#include "shell/ui/ToastAnimation.hpp"

namespace Brackwell::Dockmere::Ui {

class ProductToast : public Platform::ComponentBase<ProductToast>, public Platform::IInjectable {
public:
    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::shared_ptr<const Products::CommonProductsData> commonProductsData,
                   std::shared_ptr<const Products::ProductsData> productsData);

    // Placeholder 0 of the pattern gets the amount in its k/m form. A product
    // in neither data list fails with the products data's "Not found".
    void Show(int amount);
    Platform::Observable<Platform::Unit> OnShownAsObservable() const;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<ToastAnimation> _animation;
    std::shared_ptr<const Products::ProductPersistenceId> _product;
    Platform::Handle<Platform::Image> _icon;
    Platform::Handle<Platform::Text> _amountLabel;
    std::shared_ptr<const Products::ProductsData> _productsData;
    std::shared_ptr<const Products::CommonProductsData> _commonProductData;
    std::optional<std::string> _pattern;
};

} // namespace Brackwell::Dockmere::Ui
