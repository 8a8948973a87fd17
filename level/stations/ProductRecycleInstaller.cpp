/*
 * Binds the recycling service with its two lists once they are known to fit the goods and the
 * level. CheckFields reports a product found in neither list; InstallBindings then looks through
 * the senders under the level root and throws before binding if a throw-back product has none. The
 * checks matter because the service throws on an unlisted product and quietly drops a throw-back
 * one that has no sender.
 */
#include "level/stations/ProductRecycleInstaller.hpp"

#include <algorithm>
#include <string>

#include "level/stations/ProductRecycleService.hpp"
#include "level/stations/ProductSender.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, ProductRecycleInstaller, "ProductRecycleInstaller");

template <class V>
void ProductRecycleInstaller::Fields(V& v) {
    v.Field("Params", _params).Required("ProductsData", _productsData).Required("LevelRoot", _levelRoot);
}

DOCKMERE_FIELDS(ProductRecycleInstaller);

void ProductRecycleInstaller::CheckFields(Platform::FieldReader& reader) const {
    if (!_productsData) return;
    for (const auto& product : _productsData->GetAll()) {
        const auto& id = product.Id();
        if (!id) continue;
        if (ProductRecycleParams::Contains(_params.ThrowAwayProducts(), *id) ||
            ProductRecycleParams::Contains(_params.ThrowBackProducts(), *id))
            continue;
        reader.Fail(reader.FieldPath("Params"), "the product " + id->Name() +
                                                    " is in neither ThrowAwayProducts nor ThrowBackProducts");
    }
}

void ProductRecycleInstaller::InstallBindings(Platform::Container& container) {
    auto* root = _levelRoot.Get();
    if (!root) throw Platform::ArgumentNull("LevelRoot");
    const auto senders = root->GetComponentsInChildren<ProductSender>(true);
    // A product in both lists still needs a sender here, although recycling would treat it as
    // thrown away. Entries are dereferenced without a check, so null ones must have been refused
    // by ProductRecycleParams::CheckFields.
    for (const auto& product : _params.ThrowBackProducts()) {
        const bool handedOut = std::any_of(senders.begin(), senders.end(), [&](const ProductSender* sender) {
            // ProductIdOrNull, not ProductId: a sender that names no product counts as no match
            // instead of throwing.
            const auto id = sender->ProductIdOrNull();
            return id && product->Equals(id.get());
        });
        if (!handedOut)
            throw Platform::InvalidOperation("Product recycling throws " + product->Name() +
                                             " back, but no sender under " + root->Name() + " hands it out");
    }
    container.Bind<ProductRecycleService>().ToSelfAnd<IProductRecycleService>().AsSingle().WithArguments(_params);
}

} // namespace Brackwell::Dockmere::Level
