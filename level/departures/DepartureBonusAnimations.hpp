// Drives the departure bonus crate's animator and hears its clip events. The
// crate's object becoming active plays its "Show" clip, whose end event
// (Animator_Internal_OnShowed) ends WaitShowAsync; RunOpen fires "Open",
// whose clip reports each item as it dissolves (Animator_Internal_OnItemDissolved,
// highest index first, 0 last); DissolveAsync fires "Dissolve" and ends with
// Animator_Internal_OnDissolved. Each call and event checks the state it
// belongs to and fails with InvalidOperation otherwise.
// Content: "Animator" ({"ref": ...} to the crate's Animator, on this object).
#pragma once

#include <optional>
#include <string_view>

#include "platform/animation/Animator.hpp"
#include "platform/animation/IAnimationEventReceiver.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/tasks/CompletionSource.hpp"
#include "platform/tasks/Task.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureBonusAnimations : public Platform::ComponentBase<DepartureBonusAnimations>,
                                 public Platform::IAnimationEventReceiver {
public:
    enum class State { Hidden = 0, Showing = 1, Idle = 2, Opening = 3, Dissolving = 4, Opened = 5, Dissolved = 6 };

    static constexpr std::string_view OpenTrigger = "Open";
    static constexpr std::string_view DissolveTrigger = "Dissolve";

    DepartureBonusAnimations() = default;
    // A copy starts hidden, with an item stream and no pending wait of its own.
    DepartureBonusAnimations(const DepartureBonusAnimations& other)
        : ComponentBase(other), Platform::IAnimationEventReceiver(other), _animator(other._animator) {}

    State CurrentState() const { return _state; }

    // From Hidden or Showing: waits for the show clip's end, then Idle.
    Platform::Task<> WaitShowAsync(Platform::CancellationToken ct);
    // From Idle: Opening, and the open clip starts.
    void RunOpen();
    // From Idle or Dissolving (a second call joins the running dissolve):
    // waits for the dissolve clip's end, then Dissolved.
    Platform::Task<> DissolveAsync(Platform::CancellationToken ct);
    // The indices of the items as the open clip dissolves them.
    Platform::Observable<int> OnItemHiddenAsObservable() const { return _itemHiddenSubject; }

    void Animator_Internal_OnShowed();
    void Animator_Internal_OnDissolved();
    // Only while Opening; index 0 (the last item) makes it Opened.
    void Animator_Internal_OnItemDissolved(int itemIndex);

    void RegisterAnimationEvents(Platform::AnimationEventRegistry& registry) override;
    void OnEnable() override { _state = State::Showing; }
    void OnDisable() override { _state = State::Hidden; }

    template <class V>
    void Fields(V& v);

private:
    static Platform::Task<> WaitShowRoutine(Platform::Handle<DepartureBonusAnimations> self,
                                            Platform::CompletionSource<> completion, Platform::CancellationToken ct);
    static Platform::Task<> DissolveRoutine(Platform::Handle<DepartureBonusAnimations> self,
                                            Platform::CompletionSource<> completion, Platform::CancellationToken ct);
    Platform::CompletionSource<> PendingCompletion();
    void CompleteAnimation();
    void SetTrigger(std::string_view name);
    void Require(bool allowed, std::string_view what) const;

    Platform::Handle<Platform::Animator> _animator;
    Platform::Subject<int> _itemHiddenSubject;
    State _state = State::Hidden;
    std::optional<Platform::CompletionSource<>> _animationCompletionTcs;
};

} // namespace Brackwell::Dockmere::Level::Departures
