// The hide of a departure area's upgrade screen: RunAsync sets its animator's
// "Hide" trigger and ends when the clip's end event
// ("Animator_Internal_OnHidden") arrives; without an animator it ends at once.
// Destroying the screen cancels a hide still waited for.
// Content: "Animator" ({"ref": ...}).
#pragma once

#include "platform/animation/Animator.hpp"
#include "platform/animation/IAnimationEventReceiver.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/tasks/CompletionSource.hpp"
#include "platform/tasks/Task.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaUpgradesScreenHideAnimation : public Platform::ComponentBase<DepartureAreaUpgradesScreenHideAnimation>,
                                                 public Platform::IAnimationEventReceiver {
public:
    static constexpr const char* HideTrigger = "Hide";

    DepartureAreaUpgradesScreenHideAnimation() = default;
    // A copy waits for its own hide.
    DepartureAreaUpgradesScreenHideAnimation(const DepartureAreaUpgradesScreenHideAnimation& other)
        : ComponentBase(other), Platform::IAnimationEventReceiver(other), _animator(other._animator) {}

    Platform::Task<> RunAsync(Platform::CancellationToken ct);

    void Animator_Internal_OnHidden();
    void RegisterAnimationEvents(Platform::AnimationEventRegistry& registry) override;
    void OnDestroy() override;

    template <class V>
    void Fields(V& v);

private:
    static Platform::Task<> Wait(Platform::CompletionSource<> hidden, Platform::CancellationToken ct);

    Platform::Handle<Platform::Animator> _animator;
    Platform::CompletionSource<> _hidden;
};

} // namespace Brackwell::Dockmere::Level::Departures
