/*
 * Extends UpgradeButton with a rewarded-video button, passing on its clicks and its loading state.
 */
#include "shell/upgrades/RewardedVideoUpgradeButton.hpp"

#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Upgrades {

DOCKMERE_REGISTER(Component, RewardedVideoUpgradeButton, "RewardedVideoUpgradeButton");

Platform::Observable<Platform::Unit> RewardedVideoUpgradeButton::OnRewardedVideoClickAsObservable() const {
    if (auto* button = _rewardedVideoButton.Get()) return button->OnClickAsObservable();
    // Completes at once, so without a button a subscriber gets the stream's end and no click.
    return Platform::Empty<Platform::Unit>();
}

void RewardedVideoUpgradeButton::SetRewardedVideoLoading(bool isLoading) {
    _isLoading = isLoading;
    if (auto* button = _rewardedVideoButton.Get()) button->SetRewardedVideoLoading(isLoading);
}

template <class V>
void RewardedVideoUpgradeButton::Fields(V& v) {
    // This template hides the base one of the same name, so without the explicit call the base
    // fields would not be visited.
    UpgradeButton::Fields(v);
    v.Field("RewardedVideoButton", _rewardedVideoButton);
}

DOCKMERE_FIELDS(RewardedVideoUpgradeButton);

} // namespace Brackwell::Dockmere::Upgrades
