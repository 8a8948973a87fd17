// Where a money reward's effect comes from: the pool of the earn-product
// bursts, the pool of the money toasts, and the burst's particle range.
#pragma once

#include "platform/core/Handle.hpp"
#include "shell/pools/ObjectPoolBehaviour.hpp"

namespace Brackwell::Dockmere::Rewards {

struct RewardEffectParams {
    Platform::Handle<Utils::Pools::ObjectPoolBehaviour> MoneyVfxPoolBehaviour;
    Platform::Handle<Utils::Pools::ObjectPoolBehaviour> MoneyToastPoolBehaviour;
    int MinMoneyParticlesAmount = 1;
    int MaxMoneyParticlesAmount = 30;

    // Both pools required; the particle amounts at least 0, the maximum not
    // below the minimum.
    template <class V>
    void Fields(V& v);
};

} // namespace Brackwell::Dockmere::Rewards
