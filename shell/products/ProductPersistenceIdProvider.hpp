// A scene object naming one product, so views placed in a level can say
// which product they are about (content field "Id").
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Dockmere::Products {

class ProductPersistenceIdProvider : public Platform::ComponentBase<ProductPersistenceIdProvider> {
public:
    const std::shared_ptr<const ProductPersistenceId>& Id() const { return _id; }
    void SetId(std::shared_ptr<const ProductPersistenceId> id) { _id = std::move(id); }

    // The id is required: a provider that names nothing has no use.
    template <class V>
    void Fields(V& v);

private:
    std::shared_ptr<const ProductPersistenceId> _id;
};

} // namespace Brackwell::Dockmere::Products
