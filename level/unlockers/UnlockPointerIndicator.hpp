// The pointer an opened spot shows toward where the player should go next,
// until the quest view's animated indicator takes its place: a marker that,
// asked to hide, shrinks away over HideDuration and then says so once. The
// caller destroys it afterwards.
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "platform/rx/AsyncSubject.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Unit.hpp"

namespace Brackwell::Dockmere::Level {

class UnlockPointerIndicator : public Platform::ComponentBase<UnlockPointerIndicator> {
public:
    static constexpr float HideDuration = 0.25f;

    UnlockPointerIndicator() = default;
    // A copy starts shown, with a signal of its own.
    UnlockPointerIndicator(const UnlockPointerIndicator& other) : ComponentBase(other) {}

    // Starts the hide (once); the stream emits once when it has ended, also
    // to late subscribers.
    Platform::Observable<Platform::Unit> HideAnimatedAsObservable();
    bool IsHiding() const { return _hiding; }

    void Update() override;

    template <class V>
    void Fields(V&) {}

private:
    std::shared_ptr<Platform::AsyncSubject<Platform::Unit>> _hidden = std::make_shared<Platform::AsyncSubject<Platform::Unit>>();
    bool _hiding = false;
    bool _done = false;
    float _elapsed = 0;
    float _startScale = 1;
};

} // namespace Brackwell::Dockmere::Level
