// The offline-profit popup: the amount, a button that claims it and a
// rewarded-video button that claims twice as much. It hides with its "Hide"
// animation, whose end event calls Animator_Internal_OnHidden; HideAsync
// waits for that (at once without an animator, so it never waits forever).
#pragma once

#include <string>

#include "platform/animation/Animator.hpp"
#include "platform/animation/IAnimationEventReceiver.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/tasks/CompletionSource.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "progression/offline_profit/OfflineProfitRewardKind.hpp"
#include "shell/ui/IRewardedVideoLoadingView.hpp"
#include "shell/ui/RewardedVideoButton.hpp"

namespace Brackwell::Dockmere::OfflineProfit {

class OfflineProfitScreen : public Platform::ComponentBase<OfflineProfitScreen>,
                            public Platform::IAnimationEventReceiver,
                            public Ui::IRewardedVideoLoadingView {
public:
    static constexpr const char* HideTrigger = "Hide";

    OfflineProfitScreen() = default;
    // A copy has its own hidden signal.
    OfflineProfitScreen(const OfflineProfitScreen& other);

    void RegisterAnimationEvents(Platform::AnimationEventRegistry& registry) override;
    void OnDestroy() override;

    // The amount label: "AmountLabelFormat" formatted with the amount ({0:ACR} allowed).
    void SetAmount(int amount);
    // Simple clicks as Simple, the video button's as RewardedVideo.
    Platform::Observable<OfflineProfitRewardKind> OnClaimButtonClickAsObservable() const;
    // Starts the hide animation and completes when it has ended.
    Platform::Task<> HideAsync(Platform::CancellationToken ct);
    void SetRewardedVideoLoading(bool isLoading) override;
    void Animator_Internal_OnHidden();

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::Animator> _animator;
    Platform::Handle<Platform::Text> _amountLabel;
    std::string _amountLabelFormat = "{0:ACR}";
    Platform::Handle<Platform::Button> _simpleClaimButton;
    Platform::Handle<Ui::RewardedVideoButton> _rewardedVideoClaimButton;
    Platform::CompletionSource<> _hidden;
};

} // namespace Brackwell::Dockmere::OfflineProfit
