// The departure bonus crate beside the plane: the crate object with its items
// (hidden between offers), its animations, and above it a world-space panel
// with the timer fill (pulsing once a second while the offer runs), the
// amount it holds and the rewarded-video button. A tap on the button or on
// the crate's own collider counts as a click. The view moves Hidden ->
// Showing -> Showed -> Hiding -> Hidden; showing needs it hidden, opening and
// dissolving need it shown, else InvalidOperation.
// Content: "Animations" (the crate's DepartureBonusAnimations), "HideRoot"
// (the crate object), "CanvasShowHideRoot" (ShowHideRoot of the panel),
// "TimerFillImage" (Image), "TimerBounceRoot" (the pulsing element),
// "TimerBouncePunchDuration" (seconds, 0..1, default 0.3),
// "TimerBouncePunchAmount" (at least 0, default 0.2), "AmountLabel" (Text),
// "AmountLabelFormat" ({0} = the amount, default "+{0}"),
// "RewardedVideoButton", "ClickCollider" (a collider on the crate),
// "ItemTransforms" (the items in the crate, at least two: the payment
// divides by their count less one).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/departures/DepartureBonusAnimations.hpp"
#include "level/departures/DepartureBonusClickSource.hpp"
#include "level/departures/DepartureBonusViewItemPlace.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "shell/ui/IRewardedVideoLoadingView.hpp"
#include "shell/ui/RewardedVideoButton.hpp"
#include "shell/ui/ShowHideRoot.hpp"

namespace Brackwell::Platform {
class FieldReader;
class Sequence;
}

namespace Brackwell::Dockmere::Level::Departures {

class DepartureBonusView : public Platform::ComponentBase<DepartureBonusView>, public Ui::IRewardedVideoLoadingView {
public:
    enum class State { Hidden = 0, Showing = 1, Showed = 2, Hiding = 3 };

    static constexpr int MinItemCount = 2;

    DepartureBonusView() = default;
    // A copy starts hidden, with no pulse of its own running.
    DepartureBonusView(const DepartureBonusView& other);

    // Hides the crate and its panel at once.
    void Init();
    State CurrentState() const { return _state; }
    int ItemCount() const { return static_cast<int>(_itemTransforms.size()); }

    // Shows the crate, waits for its show clip, then grows the panel.
    Platform::Task<> ShowAsync(Platform::CancellationToken ct);
    // Shrinks the panel, plays the dissolve clip and hides the crate.
    Platform::Task<> DissolveAsync(Platform::CancellationToken ct);
    // Shrinks the panel, plays the open clip, each item vanishing as the clip
    // reports it, and hides the crate after the last (index 0).
    Platform::Task<> OpenAsync(Platform::CancellationToken ct);
    Platform::Observable<int> OnItemHiddenAsObservable() const;

    // Throws InvalidOperation while a pulse is already running.
    void PlayTimerBounce();
    void StopTimerBounce();
    bool IsTimerBouncing() const;
    void SetTimerFillAmount(float amount);
    void SetAmount(int amount);
    const std::string& AmountText() const { return _amountText; }
    // Throws ArgumentOutOfRange for an index outside the items.
    DepartureBonusViewItemPlace GetItemPlace(int itemIndex) const;

    Platform::Observable<DepartureBonusClickSource> OnClickAsObservable() const;
    void SetRewardedVideoLoading(bool isLoading) override;

    template <class V>
    void Fields(V& v);
    void CheckFields(Platform::FieldReader& reader) const;

private:
    static Platform::Task<> ShowRoutine(Platform::Handle<DepartureBonusView> self, Platform::CancellationToken ct);
    static Platform::Task<> DissolveRoutine(Platform::Handle<DepartureBonusView> self, Platform::CancellationToken ct);
    static Platform::Task<> OpenRoutine(Platform::Handle<DepartureBonusView> self, Platform::CancellationToken ct);
    void Require(State state, const char* what) const;
    DepartureBonusAnimations& Animations() const;
    Ui::ShowHideRoot& CanvasRoot() const;
    void SetCrateActive(bool active);

    Platform::Handle<DepartureBonusAnimations> _animations;
    Platform::Handle<Platform::GameObject> _hideRoot;
    Platform::Handle<Ui::ShowHideRoot> _canvasShowHideRoot;
    Platform::Handle<Platform::Image> _timerFillImage;
    Platform::Handle<Platform::GameObject> _timerBounceRoot;
    float _timerBouncePunchDuration = 0.3f;
    float _timerBouncePunchAmount = 0.2f;
    Platform::Handle<Platform::Text> _amountLabel;
    std::string _amountLabelFormat = "+{0}";
    Platform::Handle<Ui::RewardedVideoButton> _rewardedVideoButton;
    Platform::Handle<Platform::Collider> _clickCollider;
    std::vector<Platform::Handle<Platform::GameObject>> _itemTransforms;

    State _state = State::Hidden;
    std::string _amountText;
    std::shared_ptr<Platform::Sequence> _timerBounce;
};

} // namespace Brackwell::Dockmere::Level::Departures
