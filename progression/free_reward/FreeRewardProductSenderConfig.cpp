/*
 * Registers the cash machine's config record and reads its fields on top of those of the config
 * base.
 */
#include "progression/free_reward/FreeRewardProductSenderConfig.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::FreeReward {

DOCKMERE_REGISTER(Record<Configs::ConfigBase>, FreeRewardProductSenderConfig, "FreeRewardProductSenderConfig");

template <class V>
void FreeRewardProductSenderConfig::Fields(V& v) {
    // The base reads its own fields first; without this call they would be left out of the record.
    ConfigBase::Fields(v);
    v.Field("ProductSender", _productSender)
        .Field("StartRewardedVideoDelay", _startRewardedVideoDelay, Platform::FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(FreeRewardProductSenderConfig);

} // namespace Brackwell::Dockmere::FreeReward
