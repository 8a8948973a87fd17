// The heads-up display's free-reward button: a rewarded-video button with
// the reward's amount ("RewardLabel", whose own text is the pattern, "{0}"
// the amount in short form) and the currency's icon ("RewardIcon").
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
#include "shell/ui/RewardedVideoButton.hpp"

namespace Brackwell::Dockmere::FreeReward {

class FreeRewardButtonView : public Platform::ComponentBase<FreeRewardButtonView, Ui::RewardedVideoButton>,
                             public Platform::IInjectable {
public:
    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::shared_ptr<const Products::CommonProductsData> commonProductsData);

    void SetReward(const Products::ProductPersistenceId& productId, int amount);
    void Show() { GetGameObject().SetActive(true); }
    void Hide() { GetGameObject().SetActive(false); }

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::Text> _rewardLabel;
    Platform::Handle<Platform::Image> _rewardIcon;
    std::shared_ptr<const Products::CommonProductsData> _commonProductsData;
    std::optional<std::string> _rewardLabelPattern;
};

} // namespace Brackwell::Dockmere::FreeReward
