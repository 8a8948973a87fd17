// The free reward's currency and its reward effect (pools and particle range).
#pragma once

#include <memory>

#include "progression/rewards/RewardEffectParams.hpp"
#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Dockmere::FreeReward {

struct FreeRewardServiceParams : Rewards::RewardEffectParams {
    std::shared_ptr<const Products::ProductPersistenceId> ProductPersistentId;

    // "ProductPersistentId" (required) and the effect's fields.
    template <class V>
    void Fields(V& v);
};

} // namespace Brackwell::Dockmere::FreeReward
