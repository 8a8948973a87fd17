// A cash machine's config, kept in the balance data under the machine's id:
// its sender record (which the machine does not read) and the seconds a
// player must stand in its zone before a video is offered.
#pragma once

#include "shell/settings/ConfigBase.hpp"
#include "shell/settings/IHaveProductSenderConfig.hpp"
#include "shell/settings/ProductSenderConfig.hpp"

namespace Brackwell::Dockmere::FreeReward {

class FreeRewardProductSenderConfig : public Configs::ConfigBase, public Configs::IHaveProductSenderConfig {
public:
    FreeRewardProductSenderConfig() = default;
    FreeRewardProductSenderConfig(std::shared_ptr<const ::Brackwell::Utils::Persistence::ScriptableId> id,
                                  float startRewardedVideoDelay)
        : ConfigBase(std::move(id)), _startRewardedVideoDelay(startRewardedVideoDelay) {}

    const Configs::ProductSenderConfig& ProductSender() const override { return _productSender; }
    float StartRewardedVideoDelay() const { return _startRewardedVideoDelay; }

    // "ProductSender" (a sender record), "StartRewardedVideoDelay" (seconds, >= 0).
    template <class V>
    void Fields(V& v);

private:
    Configs::ProductSenderConfig _productSender;
    float _startRewardedVideoDelay = 2.0f;
};

} // namespace Brackwell::Dockmere::FreeReward
