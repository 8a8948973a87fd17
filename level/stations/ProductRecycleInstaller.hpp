// Gameplay-scene installer of product recycling: binds ProductRecycleService
// (to IProductRecycleService and itself) with its lists. It sits with the
// stations because recycling finds senders through the level service.
//
// At load it checks the lists against the goods: every stackable product of
// "ProductsData" must be in one of them, so a bin never takes what recycling
// refuses; and at binding every throw-back product needs a ProductSender
// under "LevelRoot" (active or not), so what is thrown back has a shelf.
//
// Content: "Params" ({"ThrowAwayProducts": [...], "ThrowBackProducts": [...]}),
// "ProductsData" ({"data": ...}), "LevelRoot" ({"ref": ...}), all required.
#pragma once

#include <memory>

#include "level/stations/ProductRecycleParams.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"
#include "shell/products/ProductsData.hpp"

namespace Brackwell::Platform {
class FieldReader;
}

namespace Brackwell::Dockmere::Level {

class ProductRecycleInstaller : public Platform::ComponentBase<ProductRecycleInstaller>, public Platform::IInstaller {
public:
    // Throws InvalidOperation naming a throw-back product no sender hands out.
    void InstallBindings(Platform::Container& container) override;

    template <class V>
    void Fields(V& v);
    void CheckFields(Platform::FieldReader& reader) const;

    // The lists as read (the level's link check reads them before the level runs).
    const ProductRecycleParams& Params() const { return _params; }

private:
    ProductRecycleParams _params;
    std::shared_ptr<const Products::ProductsData> _productsData;
    Platform::Handle<Platform::GameObject> _levelRoot;
};

} // namespace Brackwell::Dockmere::Level
