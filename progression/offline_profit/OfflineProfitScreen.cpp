/*
 * The two claim buttons become one stream of claim kinds, and the end of the hide animation
 * becomes a one-shot signal. HideAsync sets the trigger and waits on _hidden, which the animation
 * event, a missing animator or OnDestroy completes, whichever comes first. Widgets are reached
 * through handles tested at the moment of use, so a missing one drops its part of the work instead
 * of failing.
 */
#include "progression/offline_profit/OfflineProfitScreen.hpp"

#include "foundation/extensions/AcronymedPrintCustomFormatter.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Dockmere::OfflineProfit {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, OfflineProfitScreen, "OfflineProfitScreen");

// A new serialized field must be added to this list by hand, or copies silently get its default.
// _hidden must stay out: a signal already completed would let the copy's HideAsync return before
// its own animation ended.
OfflineProfitScreen::OfflineProfitScreen(const OfflineProfitScreen& other)
    : ComponentBase<OfflineProfitScreen>(other),
      IAnimationEventReceiver(other),
      Ui::IRewardedVideoLoadingView(other),
      _animator(other._animator),
      _amountLabel(other._amountLabel),
      _amountLabelFormat(other._amountLabelFormat),
      _simpleClaimButton(other._simpleClaimButton),
      _rewardedVideoClaimButton(other._rewardedVideoClaimButton) {}

void OfflineProfitScreen::RegisterAnimationEvents(AnimationEventRegistry& registry) {
    registry.On("Animator_Internal_OnHidden", [this] { Animator_Internal_OnHidden(); });
}

// Releases a HideAsync that is still waiting, since a destroyed screen gets no end event.
void OfflineProfitScreen::OnDestroy() { _hidden.TrySetResult(); }

void OfflineProfitScreen::SetAmount(int amount) {
    if (auto* label = _amountLabel.Get()) {
        label->SetText(CompositeFormat::Format(Utils::AcronymedPrintCustomFormatter::Instance(), _amountLabelFormat, amount));
    }
}

Observable<OfflineProfitRewardKind> OfflineProfitScreen::OnClaimButtonClickAsObservable() const {
    // Never stands in for a missing button, so the merged stream simply has no clicks from that
    // side and the other button still works.
    Observable<OfflineProfitRewardKind> simple = Never<OfflineProfitRewardKind>();
    Observable<OfflineProfitRewardKind> video = Never<OfflineProfitRewardKind>();
    if (auto* button = _simpleClaimButton.Get()) {
        simple = button->OnClickAsObservable().Select([](const Unit&) { return OfflineProfitRewardKind::Simple; });
    }
    if (auto* button = _rewardedVideoClaimButton.Get()) {
        video = button->OnClickAsObservable().Select([](const Unit&) { return OfflineProfitRewardKind::RewardedVideo; });
    }
    return Merge(std::vector<Observable<OfflineProfitRewardKind>>{simple, video});
}

Task<> OfflineProfitScreen::HideAsync(CancellationToken ct) {
    auto* animator = _animator.Get();
    // An animator without a controller has nothing to play, so no end event would follow; the
    // signal is then completed before the wait below begins.
    if (animator && animator->Controller()) {
        animator->SetTrigger(HideTrigger);
    } else {
        _hidden.TrySetResult();
    }
    auto wait = _hidden.Wait(ct);
    co_await wait;
}

void OfflineProfitScreen::SetRewardedVideoLoading(bool isLoading) {
    if (auto* button = _rewardedVideoClaimButton.Get()) button->SetRewardedVideoLoading(isLoading);
}

void OfflineProfitScreen::Animator_Internal_OnHidden() { _hidden.TrySetResult(); }

template <class V>
void OfflineProfitScreen::Fields(V& v) {
    v.Field("Animator", _animator)
        .Required("AmountLabel", _amountLabel)
        .Field("AmountLabelFormat", _amountLabelFormat)
        .Required("SimpleClaimButton", _simpleClaimButton)
        .Required("RewardedVideoClaimButton", _rewardedVideoClaimButton);
    // A trial run with 0, made only when fields are read, reports a malformed format against its
    // field at load time. Without it the error would first show in SetAmount.
    if constexpr (IsFieldReader<V>) {
        try {
            (void)CompositeFormat::Format(Utils::AcronymedPrintCustomFormatter::Instance(), _amountLabelFormat, 0);
        } catch (const Exception& e) {
            v.Fail(v.FieldPath("AmountLabelFormat"), e.what());
        }
    }
}

DOCKMERE_FIELDS(OfflineProfitScreen);

} // namespace Brackwell::Dockmere::OfflineProfit
