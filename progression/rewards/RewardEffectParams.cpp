/*
 * Declares the content fields of the reward effect and checks the one rule that spans two of them,
 * the order of the particle bounds.
 */
#include "progression/rewards/RewardEffectParams.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Rewards {

template <class V>
void RewardEffectParams::Fields(V& v) {
    v.Required("MoneyVfxPoolBehaviour", MoneyVfxPoolBehaviour)
        .Required("MoneyToastPoolBehaviour", MoneyToastPoolBehaviour)
        .Field("MinMoneyParticlesAmount", MinMoneyParticlesAmount, Platform::FieldRule::AtLeast(0))
        .Field("MaxMoneyParticlesAmount", MaxMoneyParticlesAmount, Platform::FieldRule::AtLeast(0));
    // Other visitors pass through this template too, so the check is compiled in only for a field
    // reader, the kind that can report a failure.
    if constexpr (Platform::IsFieldReader<V>) {
        // Equal bounds pass and give a fixed particle count.
        if (MaxMoneyParticlesAmount < MinMoneyParticlesAmount) {
            v.Fail(v.FieldPath("MaxMoneyParticlesAmount"), "must not be below MinMoneyParticlesAmount");
        }
    }
}

DOCKMERE_FIELDS(RewardEffectParams);

} // namespace Brackwell::Dockmere::Rewards
