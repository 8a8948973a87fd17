#include "shell/upgrades/RewardedVideoUpgradeButton.hpp"

#include "platform/core/CloneContext.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Upgrades {

DOCKMERE_COMPONENT(RewardedVideoUpgradeButton, "RewardedVideoUpgradeButton");

Platform::Observable<Platform::Unit> RewardedVideoUpgradeButton::OnRewardedVideoClickAsObservable() const {
    if (auto* button = _rewardedVideoButton.Get()) return button->OnClickAsObservable();
    return Platform::Empty<Platform::Unit>();
}

void RewardedVideoUpgradeButton::SetRewardedVideoLoading(bool isLoading) {
    _isLoading = isLoading;
    if (auto* root = _loadingRoot.Get()) root->SetActive(isLoading);
    if (auto* root = _notLoadingRoot.Get()) root->SetActive(!isLoading);
}

void RewardedVideoUpgradeButton::SetLoadingRoots(Platform::Handle<Platform::GameObject> loadingRoot,
                                                 Platform::Handle<Platform::GameObject> notLoadingRoot) {
    _loadingRoot = std::move(loadingRoot);
    _notLoadingRoot = std::move(notLoadingRoot);
}

void RewardedVideoUpgradeButton::ReadFields(Platform::FieldReader& reader) {
    UpgradeButton::ReadFields(reader);
    reader.Field("RewardedVideoButton", _rewardedVideoButton)
        .Field("LoadingRoot", _loadingRoot)
        .Field("NotLoadingRoot", _notLoadingRoot);
}

void RewardedVideoUpgradeButton::RemapHandles(Platform::CloneContext& context) {
    UpgradeButton::RemapHandles(context);
    context.RemapInPlace(_rewardedVideoButton);
    context.RemapInPlace(_loadingRoot);
    context.RemapInPlace(_notLoadingRoot);
}

} // namespace Brackwell::Dockmere::Upgrades
