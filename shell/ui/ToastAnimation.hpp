// The animator-driven toast look of toasts that live in the scene or on a
// screen: hidden between showings, shown by the "Show" trigger, and hidden
// again by the show animation's end event, which also tells the shown stream.
#pragma once

#include "platform/animation/Animator.hpp"
#include "platform/animation/IAnimationEventReceiver.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/rx/Unit.hpp"

namespace Brackwell::Dockmere::Ui {

class ToastAnimation : public Platform::ComponentBase<ToastAnimation>, public Platform::IAnimationEventReceiver {
public:
    static constexpr const char* ShowTrigger = "Show";

    ToastAnimation() = default;
    // A copy has its own shown stream.
    ToastAnimation(const ToastAnimation& other);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void RegisterAnimationEvents(Platform::AnimationEventRegistry& registry) override;

    void Show();
    void Animator_Internal_OnShown();
    Platform::Observable<Platform::Unit> OnShownAsObservable() const { return _shownSubject; }

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::Animator> _animator;
    Platform::Subject<Platform::Unit> _shownSubject;
};

} // namespace Brackwell::Dockmere::Ui
