// Implemented by components that handle animation events: the animator on the
// same object asks each of them, in add order, to register its handlers by
// event name ("Animator_Internal_OnHidden", "Animator_Internal_OnShown", ...).
#pragma once

#include "platform/animation/AnimationEventRegistry.hpp"

namespace Brackwell::Platform {

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void RegisterAnimationEvents(AnimationEventRegistry& registry) = 0;
};

} // namespace Brackwell::Platform
