// A trigger filter placed in the scene as a component, so zones can list
// their filters in the level's files.
#pragma once

#include "platform/core/Component.hpp"
#include "world/triggers/ITriggerFilter.hpp"

namespace Brackwell::Dockmere::Gameplay::Triggers {

template <class T>
class TriggerFilterBehaviour : public Platform::Component, public ITriggerFilter<T> {
protected:
    TriggerFilterBehaviour() = default;
    TriggerFilterBehaviour(const TriggerFilterBehaviour&) = default;
};

} // namespace Brackwell::Dockmere::Gameplay::Triggers
