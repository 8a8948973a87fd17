// One offline-profit offer: a currency and the amount each way of claiming pays.
#pragma once

#include <memory>

#include "progression/offline_profit/OfflineProfitRewardKind.hpp"
#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Dockmere::OfflineProfit {

// A plain value that only Create fills in. A default-constructed one has no currency and pays 0
// for either kind.
class OfflineProfitReward {
public:
    // The two amounts are adjacent ints, so a swapped call still compiles: the simple one comes
    // first. They are stored as given, with no check that the video pays more.
    static OfflineProfitReward Create(std::shared_ptr<const Products::ProductPersistenceId> productId, int simpleReward,
                                      int rewardedVideoReward) {
        OfflineProfitReward reward;
        reward._productPersistenceId = std::move(productId);
        reward._simple = simpleReward;
        reward._rewardedVideo = rewardedVideoReward;
        return reward;
    }

    const std::shared_ptr<const Products::ProductPersistenceId>& ProductPersistenceId() const {
        return _productPersistenceId;
    }
    // Any kind other than Simple gets the video amount.
    int GetAmount(OfflineProfitRewardKind kind) const {
        return kind == OfflineProfitRewardKind::Simple ? _simple : _rewardedVideo;
    }

private:
    std::shared_ptr<const Products::ProductPersistenceId> _productPersistenceId;
    int _simple = 0;
    int _rewardedVideo = 0;
};

} // namespace Brackwell::Dockmere::OfflineProfit
