// An upgrade row's buy button with a second button inside it that offers the
// same level for a rewarded video, and that button's loading look (shown while
// no video can be had).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/ui/Button.hpp"
#include "shell/upgrades/UpgradeButton.hpp"

namespace Brackwell::Dockmere::Upgrades {

class RewardedVideoUpgradeButton : public Platform::ComponentBase<RewardedVideoUpgradeButton, UpgradeButton> {
public:
    RewardedVideoUpgradeButton() = default;
    RewardedVideoUpgradeButton(const RewardedVideoUpgradeButton&) = default;

    // Clicks of the video button; empty when the row has none.
    Platform::Observable<Platform::Unit> OnRewardedVideoClickAsObservable() const;
    void SetRewardedVideoLoading(bool isLoading);
    bool IsRewardedVideoLoading() const { return _isLoading; }

    void SetRewardedVideoButton(Platform::Handle<Platform::Button> button) { _rewardedVideoButton = std::move(button); }
    void SetLoadingRoots(Platform::Handle<Platform::GameObject> loadingRoot,
                         Platform::Handle<Platform::GameObject> notLoadingRoot);

    void ReadFields(Platform::FieldReader& reader);
    void RemapHandles(Platform::CloneContext& context) override;

private:
    Platform::Handle<Platform::Button> _rewardedVideoButton;
    Platform::Handle<Platform::GameObject> _loadingRoot;
    Platform::Handle<Platform::GameObject> _notLoadingRoot;
    bool _isLoading = false;
};

} // namespace Brackwell::Dockmere::Upgrades
