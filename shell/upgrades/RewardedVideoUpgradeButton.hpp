// An upgrade row's buy button with the UI kit's rewarded-video button inside
// it, which offers the same level for a watched video and shows the loading
// look while no video can be had.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Unit.hpp"
#include "shell/ui/IRewardedVideoLoadingView.hpp"
#include "shell/ui/RewardedVideoButton.hpp"
#include "shell/upgrades/UpgradeButton.hpp"

namespace Brackwell::Dockmere::Upgrades {

class RewardedVideoUpgradeButton : public Platform::ComponentBase<RewardedVideoUpgradeButton, UpgradeButton>,
                                   public Ui::IRewardedVideoLoadingView {
public:
    RewardedVideoUpgradeButton() = default;
    RewardedVideoUpgradeButton(const RewardedVideoUpgradeButton&) = default;

    // Clicks of the video button; empty when the row has none.
    Platform::Observable<Platform::Unit> OnRewardedVideoClickAsObservable() const;
    // Forwarded to the video button's loading look.
    void SetRewardedVideoLoading(bool isLoading) override;
    bool IsRewardedVideoLoading() const { return _isLoading; }

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Ui::RewardedVideoButton> _rewardedVideoButton;
    bool _isLoading = false;
};

} // namespace Brackwell::Dockmere::Upgrades
