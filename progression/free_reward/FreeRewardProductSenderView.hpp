// A cash machine's reward view: the reward's amount ("RewardLabel", its own
// text the pattern, "{0}" the short amount), the currency's icon and a fill
// ("ProgressIcon") that fills while the player waits for the video offer;
// with the loading look of a rewarded-video view.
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
#include "shell/ui/RewardedVideoLoadingView.hpp"

namespace Brackwell::Dockmere::FreeReward {

class FreeRewardProductSenderView
    : public Platform::ComponentBase<FreeRewardProductSenderView, Ui::RewardedVideoLoadingView>,
      public Platform::IInjectable {
public:
    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::shared_ptr<const Products::CommonProductsData> commonProductsData);

    void SetReward(const Products::ProductPersistenceId& productId, int amount);
    void UpdateProgress(float progress);
    void Show() { GetGameObject().SetActive(true); }
    void Hide() { GetGameObject().SetActive(false); }

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::Text> _rewardLabel;
    Platform::Handle<Platform::Image> _rewardIcon;
    Platform::Handle<Platform::Image> _progressIcon;
    std::shared_ptr<const Products::CommonProductsData> _commonProductsData;
    std::optional<std::string> _rewardLabelPattern;
};

} // namespace Brackwell::Dockmere::FreeReward
