#include "shell/upgrades/RewardedVideoUpgradeButton.hpp"

#include "platform/core/CloneContext.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Upgrades {

DOCKMERE_REGISTER(Component, RewardedVideoUpgradeButton, "RewardedVideoUpgradeButton");

Platform::Observable<Platform::Unit> RewardedVideoUpgradeButton::OnRewardedVideoClickAsObservable() const {
    if (auto* button = _rewardedVideoButton.Get()) return button->OnClickAsObservable();
    return Platform::Empty<Platform::Unit>();
}

void RewardedVideoUpgradeButton::SetRewardedVideoLoading(bool isLoading) {
    _isLoading = isLoading;
    if (auto* button = _rewardedVideoButton.Get()) button->SetRewardedVideoLoading(isLoading);
}

void RewardedVideoUpgradeButton::ReadFields(Platform::FieldReader& reader) {
    UpgradeButton::ReadFields(reader);
    reader.Field("RewardedVideoButton", _rewardedVideoButton);
}

void RewardedVideoUpgradeButton::RemapHandles(Platform::CloneContext& context) {
    UpgradeButton::RemapHandles(context);
    context.RemapInPlace(_rewardedVideoButton);
}

} // namespace Brackwell::Dockmere::Upgrades
