/*
 * Fills the heads-up button with a reward: SetReward puts the amount into the label's own text
 * pattern and takes the icon from the product data handed over by Construct. The label needs no
 * injection, while the icon does.
 */
#include "progression/free_reward/FreeRewardButtonView.hpp"

#include "foundation/extensions/AcronymedPrint.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "progression/free_reward/RewardLabelPattern.hpp"

namespace Brackwell::Dockmere::FreeReward {

DOCKMERE_REGISTER(Component, FreeRewardButtonView, "FreeRewardButtonView");

void FreeRewardButtonView::Construct(Platform::Resolver& resolver) {
    Construct(resolver.Resolve<Products::CommonProductsData>());
}

void FreeRewardButtonView::Construct(std::shared_ptr<const Products::CommonProductsData> commonProductsData) {
    if (!commonProductsData) throw Platform::ArgumentNull("commonProductsData");
    _commonProductsData = std::move(commonProductsData);
}

void FreeRewardButtonView::SetReward(const Products::ProductPersistenceId& productId, int amount) {
    if (auto* label = _rewardLabel.Get()) {
        // The pattern has to be saved before the first SetText overwrites it; on a second call the
        // label holds the finished amount, with no placeholder left to fill.
        if (!_rewardLabelPattern) _rewardLabelPattern = label->GetText();
        label->SetText(FormatRewardLabel(*_rewardLabelPattern, Utils::AcronymedPrint::ToString(amount)));
    }
    // Before injection, or for a product the data does not know, the icon keeps its previous
    // sprite.
    if (auto* icon = _rewardIcon.Get(); icon && _commonProductsData) {
        if (const auto* currency = _commonProductsData->Get(productId)) icon->SetSprite(currency->Icon());
    }
}

template <class V>
void FreeRewardButtonView::Fields(V& v) {
    Ui::RewardedVideoButton::Fields(v);
    v.Required("RewardLabel", _rewardLabel).Field("RewardIcon", _rewardIcon);
}

DOCKMERE_FIELDS(FreeRewardButtonView);

} // namespace Brackwell::Dockmere::FreeReward
