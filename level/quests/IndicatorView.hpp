// The animated pointer shown over a running quest's target and over an opened
// spot's next stop. Asked to hide, it sets its animator's "Hide" trigger; the
// hide clip's end event (Animator_Internal_OnHidden) ends the stream it
// returned, after which the caller destroys the pointer. Without an animator
// the hide ends at once.
// Content: "Animator" ({"ref": ...} to an Animator; none: hides at once).
#pragma once

#include <memory>

#include "platform/animation/Animator.hpp"
#include "platform/animation/IAnimationEventReceiver.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/AsyncSubject.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Unit.hpp"

namespace Brackwell::Quests {

class IndicatorView : public Platform::ComponentBase<IndicatorView>, public Platform::IAnimationEventReceiver {
public:
    static constexpr const char* HideTrigger = "Hide";

    IndicatorView() = default;
    // A copy starts shown, with a hidden signal of its own.
    IndicatorView(const IndicatorView& other)
        : ComponentBase(other), Platform::IAnimationEventReceiver(other), _animator(other._animator) {}

    // Starts the hide (once); the stream emits once and completes when the
    // hide has ended, also to late subscribers.
    Platform::Observable<Platform::Unit> HideAnimatedAsObservable();
    bool IsHiding() const { return _hiding; }

    void Animator_Internal_OnHidden();
    void RegisterAnimationEvents(Platform::AnimationEventRegistry& registry) override;
    void OnDestroy() override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::Animator> _animator;
    std::shared_ptr<Platform::AsyncSubject<Platform::Unit>> _hidden = std::make_shared<Platform::AsyncSubject<Platform::Unit>>();
    bool _hiding = false;
    bool _done = false;
};

} // namespace Brackwell::Quests
