// A pause in the cut-scene: a change to the configured state waits "Delay"
// seconds of scaled game time; other changes, and a delay of 0, pass at once.
// Content: "State" (NotVisible, Locking or NotLocking), "Delay" (seconds, at least 0).
#pragma once

#include <memory>

#include "level/unlockers/UnlockerStateView.hpp"
#include "platform/core/ComponentBase.hpp"

namespace Brackwell::Dockmere::Level {

class UnlockerStateSetDelay : public Platform::ComponentBase<UnlockerStateSetDelay, UnlockerStateView> {
public:
    UnlockerStateSetDelay() = default;
    UnlockerStateSetDelay(UnlockerState state, float delay) : _state(state), _delay(delay) {}

    std::shared_ptr<IUnlockerStatePresenter> CreatePresenter(Platform::Container& container) override;
    UnlockerState State() const { return _state; }
    float Delay() const { return _delay; }

    template <class V>
    void Fields(V& v);

private:
    UnlockerState _state = UnlockerState::NotLocking;
    float _delay = 0;
};

} // namespace Brackwell::Dockmere::Level
