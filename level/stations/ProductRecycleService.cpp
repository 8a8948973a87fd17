/*
 * Decides what becomes of a recycled product by looking in the throw-away list first and the
 * throw-back list second. Only a throw-back product reaches the level: its senders are looked up
 * anew on each call, and one of them gets the whole amount through AddNotCommonProduct.
 */
#include "level/stations/ProductRecycleService.hpp"

#include <utility>

#include "level/stations/ProductSender.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/text/Random.hpp"

namespace Brackwell::Dockmere::Level {

ProductRecycleService::ProductRecycleService(ProductRecycleParams parameters, std::shared_ptr<ILevelService> levelService)
    : _parameters(std::move(parameters)), _levelService(std::move(levelService)) {
    if (!_levelService) throw Platform::ArgumentNull("levelService");
}

bool ProductRecycleService::CanRecycle(const Products::ProductPersistenceId& productId) const {
    return ProductRecycleParams::Contains(_parameters.ThrowAwayProducts(), productId) ||
           ProductRecycleParams::Contains(_parameters.ThrowBackProducts(), productId);
}

void ProductRecycleService::RecycleIfPossible(const Products::ProductPersistenceId& productId, int amount) {
    if (ProductRecycleParams::Contains(_parameters.ThrowAwayProducts(), productId)) return;
    if (!ProductRecycleParams::Contains(_parameters.ThrowBackProducts(), productId))
        throw Platform::ArgumentOutOfRange("productId", productId.ToString(), "Not supported");
    std::vector<ProductSender*> senders;
    // ProductId throws for a sender that names no product, so every registered sender must name
    // one.
    for (auto* sender : _levelService->Get<ProductSender>())
        if (productId.Equals(sender->ProductId().get())) senders.push_back(sender);
    if (senders.empty()) return;
    // The upper bound has to be exclusive because pick is an index: three senders give 0, 1 or 2.
    const int pick = Platform::Random::Shared().Range(0, static_cast<int>(senders.size()));
    senders[static_cast<std::size_t>(pick)]->AddNotCommonProduct(amount);
}

} // namespace Brackwell::Dockmere::Level
