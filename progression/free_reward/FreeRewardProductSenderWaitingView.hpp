// A cash machine's waiting view while no reward is available: the time until
// the next one ("TimeLabel", its own text the pattern, "{0}" the time) and
// the currency's icon.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "shell/products/CommonProductsData.hpp"
#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Dockmere::FreeReward {

class FreeRewardProductSenderWaitingView : public Platform::ComponentBase<FreeRewardProductSenderWaitingView>,
                                           public Platform::IInjectable {
public:
    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::shared_ptr<const Products::CommonProductsData> commonProductsData);

    // The currency's icon only.
    void SetReward(const Products::ProductPersistenceId& productId, int amount);
    // "2 min 5 sec" and the like, through the label's pattern.
    void UpdateWatingTime(float seconds);
    void Show() { GetGameObject().SetActive(true); }
    void Hide() { GetGameObject().SetActive(false); }

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::Text> _timeLabel;
    Platform::Handle<Platform::Image> _rewardIcon;
    std::shared_ptr<const Products::CommonProductsData> _commonProductsData;
    std::optional<std::string> _timeLabelPattern;
};

} // namespace Brackwell::Dockmere::FreeReward
