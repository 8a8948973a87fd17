/*
 * Lists the reward's required currency for the field visitor, then passes the same visitor to the
 * base for the effect's fields.
 */
#include "progression/free_reward/FreeRewardServiceParams.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::FreeReward {

template <class V>
void FreeRewardServiceParams::Fields(V& v) {
    v.Required("ProductPersistentId", ProductPersistentId);
    Rewards::RewardEffectParams::Fields(v);
}

DOCKMERE_FIELDS(FreeRewardServiceParams);

} // namespace Brackwell::Dockmere::FreeReward
