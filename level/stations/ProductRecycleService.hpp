// Recycling over the level: a thrown-away product is gone; a thrown-back one
// lands on the shelf of a sender of that product picked at random among the
// registered ones (lost when none is in play yet); any other is refused.
#pragma once

#include <memory>

#include "level/level/ILevelService.hpp"
#include "level/stations/IProductRecycleService.hpp"
#include "level/stations/ProductRecycleParams.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Dockmere::Level {

class ProductRecycleService : public IProductRecycleService {
public:
    DOCKMERE_INJECT(ProductRecycleService, ProductRecycleParams, std::shared_ptr<ILevelService>)
    ProductRecycleService(ProductRecycleParams parameters, std::shared_ptr<ILevelService> levelService);

    bool CanRecycle(const Products::ProductPersistenceId& productId) const override;
    void RecycleIfPossible(const Products::ProductPersistenceId& productId, int amount) override;

private:
    ProductRecycleParams _parameters;
    std::shared_ptr<ILevelService> _levelService;
};

} // namespace Brackwell::Dockmere::Level
