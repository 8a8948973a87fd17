/*
 * Draws a cash machine's reward and its waiting progress. SetReward writes the amount and icon,
 * UpdateProgress sets the fill, and the two are independent, so progress can change on each frame
 * without touching the label. Construct supplies the product data that the icon lookup needs.
 */
#include "progression/free_reward/FreeRewardProductSenderView.hpp"

#include "foundation/extensions/AcronymedPrint.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "progression/free_reward/RewardLabelPattern.hpp"

namespace Brackwell::Dockmere::FreeReward {

DOCKMERE_REGISTER(Component, FreeRewardProductSenderView, "FreeRewardProductSenderView");

void FreeRewardProductSenderView::Construct(Platform::Resolver& resolver) {
    Construct(resolver.Resolve<Products::CommonProductsData>());
}

void FreeRewardProductSenderView::Construct(std::shared_ptr<const Products::CommonProductsData> commonProductsData) {
    if (!commonProductsData) throw Platform::ArgumentNull("commonProductsData");
    _commonProductsData = std::move(commonProductsData);
}

void FreeRewardProductSenderView::SetReward(const Products::ProductPersistenceId& productId, int amount) {
    if (auto* label = _rewardLabel.Get()) {
        // Taken once, while the label still shows its scene text; every later amount is formatted
        // from this copy, not from the previous result.
        if (!_rewardLabelPattern) _rewardLabelPattern = label->GetText();
        label->SetText(FormatRewardLabel(*_rewardLabelPattern, Utils::AcronymedPrint::ToString(amount)));
    }
    if (auto* icon = _rewardIcon.Get(); icon && _commonProductsData) {
        // An unknown product leaves the old sprite in place.
        if (const auto* currency = _commonProductsData->Get(productId)) icon->SetSprite(currency->Icon());
    }
}

void FreeRewardProductSenderView::UpdateProgress(float progress) {
    // The value is passed on unclamped; the machine keeps it between 0 and 1.
    if (auto* fill = _progressIcon.Get()) fill->SetFillAmount(progress);
}

template <class V>
void FreeRewardProductSenderView::Fields(V& v) {
    Ui::RewardedVideoLoadingView::Fields(v);
    // None of these is marked required, which is why the methods above check each handle before
    // using it.
    v.Field("RewardLabel", _rewardLabel).Field("RewardIcon", _rewardIcon).Field("ProgressIcon", _progressIcon);
}

DOCKMERE_FIELDS(FreeRewardProductSenderView);

} // namespace Brackwell::Dockmere::FreeReward
