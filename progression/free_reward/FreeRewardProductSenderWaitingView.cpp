/*
 * Fills in the waiting view's currency icon and remaining-time text. Construct supplies the
 * product data that SetReward looks the icon up in; until then SetReward changes nothing.
 * UpdateWatingTime can be called again and again, because it formats from a pattern kept apart
 * from the label it overwrites.
 */
#include "progression/free_reward/FreeRewardProductSenderWaitingView.hpp"

#include <chrono>
#include <cmath>

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "progression/free_reward/RewardLabelPattern.hpp"
#include "shell/utils/TimeSpanExtension.hpp"

namespace Brackwell::Dockmere::FreeReward {

DOCKMERE_REGISTER(Component, FreeRewardProductSenderWaitingView, "FreeRewardProductSenderWaitingView");

void FreeRewardProductSenderWaitingView::Construct(Platform::Resolver& resolver) {
    Construct(resolver.Resolve<Products::CommonProductsData>());
}

void FreeRewardProductSenderWaitingView::Construct(
    std::shared_ptr<const Products::CommonProductsData> commonProductsData) {
    if (!commonProductsData) throw Platform::ArgumentNull("commonProductsData");
    _commonProductsData = std::move(commonProductsData);
}

void FreeRewardProductSenderWaitingView::SetReward(const Products::ProductPersistenceId& productId, int) {
    if (auto* icon = _rewardIcon.Get(); icon && _commonProductsData) {
        if (const auto* currency = _commonProductsData->Get(productId)) icon->SetSprite(currency->Icon());
    }
}

void FreeRewardProductSenderWaitingView::UpdateWatingTime(float seconds) {
    auto* label = _timeLabel.Get();
    if (!label) return;
    // The label's text is the pattern only until the first write below replaces it, so it is kept
    // once. Read again later, it would be a finished time without "{0}", and the label would stop
    // changing.
    if (!_timeLabelPattern) _timeLabelPattern = label->GetText();
    // NaN, infinity and negative seconds count as zero, so the formatter gets a finite duration.
    const double safe = std::isfinite(seconds) && seconds > 0 ? static_cast<double>(seconds) : 0.0;
    const std::string time = Utils::TimeSpanExtension::ToTimeString(std::chrono::duration<double>(safe));
    label->SetText(time.empty() ? std::string() : FormatRewardLabel(*_timeLabelPattern, time));
}

template <class V>
void FreeRewardProductSenderWaitingView::Fields(V& v) {
    v.Required("TimeLabel", _timeLabel).Field("RewardIcon", _rewardIcon);
}

DOCKMERE_FIELDS(FreeRewardProductSenderWaitingView);

} // namespace Brackwell::Dockmere::FreeReward
