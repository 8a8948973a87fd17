/*
 * Shows an amount of one product on a toast fixed in the scene. Construct stores the two product
 * lists; Show then picks the icon from them, writes the amount into the label's pattern and starts
 * the animation, whose stream OnShownAsObservable passes on. Construct must come before Show. A
 * missing label, icon or animation is skipped, but a missing product throws.
 */
#include "shell/ui/ProductToast.hpp"

#include "foundation/extensions/AcronymedPrint.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Ui {

using namespace Brackwell::Platform;

namespace {
// Copies the pattern in one pass, putting value in place of each "{0}". The search goes on in the
// pattern, not in the output, so a value that itself holds "{0}" is not expanded again. For
// "+{0}!" and "5", at is 1: "+" and "5" are appended, from becomes 4, and the tail "!" completes
// "+5!". A pattern without the placeholder comes back unchanged.
std::string ReplacePlaceholder(const std::string& pattern, const std::string& value) {
    static constexpr std::string_view Placeholder = "{0}";
    std::string text;
    std::size_t from = 0;
    for (std::size_t at = pattern.find(Placeholder); at != std::string::npos;
         at = pattern.find(Placeholder, from)) {
        text.append(pattern, from, at - from);
        text += value;
        from = at + Placeholder.size();
    }
    text.append(pattern, from, std::string::npos);
    return text;
}
} // namespace

DOCKMERE_REGISTER(Component, ProductToast, "ProductToast");

void ProductToast::Construct(Resolver& resolver) {
    auto commonProductsData = resolver.Resolve<Products::CommonProductsData>();
    auto productsData = resolver.Resolve<Products::ProductsData>();
    Construct(std::move(commonProductsData), std::move(productsData));
}

void ProductToast::Construct(std::shared_ptr<const Products::CommonProductsData> commonProductsData,
                             std::shared_ptr<const Products::ProductsData> productsData) {
    if (!commonProductsData) throw ArgumentNull("commonProductsData");
    if (!productsData) throw ArgumentNull("productsData");
    _commonProductData = std::move(commonProductsData);
    _productsData = std::move(productsData);
}

void ProductToast::Show(int amount) {
    if (!_product) throw InvalidOperation("ProductToast '" + GetGameObject().Name() + "' names no product");
    if (!_productsData || !_commonProductData)
        throw InvalidOperation("ProductToast '" + GetGameObject().Name() + "' was shown before it was injected");
    // The icon is looked up first, so an unknown product changes nothing.
    const Products::CommonProductData* currency = _commonProductData->Get(*_product);
    // The common list wins; the general one is asked only when the common one gives null.
    const std::string& sprite = currency ? currency->Icon() : _productsData->Get(*_product).Icon();
    if (Text* label = _amountLabel.Get()) {
        // Taken once, before the first write. With the pattern "x{0}", amounts printed as 5 and
        // then 7 give "x5" and "x7"; reading the label again would find "x5", with no placeholder
        // left to fill.
        if (!_pattern) _pattern = label->GetText();
        // Only "{0}" is the amount: an editor's other braces show as written
        // and can never make a showing fail.
        label->SetText(ReplacePlaceholder(*_pattern, Utils::AcronymedPrint::ToString(amount)));
    }
    if (Image* icon = _icon.Get()) icon->SetSprite(sprite);
    if (ToastAnimation* animation = _animation.Get()) animation->Show();
}

Observable<Unit> ProductToast::OnShownAsObservable() const {
    if (ToastAnimation* animation = _animation.Get()) return animation->OnShownAsObservable();
    // Without an animation the stream completes with no value, so it never signals a showing.
    return Empty<Unit>();
}

template <class V>
void ProductToast::Fields(V& v) {
    v.Field("Animation", _animation)
        .Required("Product", _product)
        .Field("Icon", _icon)
        .Field("AmountLabel", _amountLabel);
}

DOCKMERE_FIELDS(ProductToast);

} // namespace Brackwell::Dockmere::Ui
