// What happens to goods that leave play (a bin, an assistant's leftovers):
// some are simply gone, others go back onto the shelf of a random sender of
// that product.
#pragma once

#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Dockmere::Level {

class IProductRecycleService {
public:
    virtual ~IProductRecycleService() = default;
    // Whether the product is in either list, so RecycleIfPossible accepts it.
    virtual bool CanRecycle(const Products::ProductPersistenceId& productId) const = 0;
    // Throws ArgumentOutOfRange ("productId", the id, "Not supported") for a
    // product in neither list.
    virtual void RecycleIfPossible(const Products::ProductPersistenceId& productId, int amount) = 0;
};

} // namespace Brackwell::Dockmere::Level
