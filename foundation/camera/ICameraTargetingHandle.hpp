// One camera-focus request as its caller sees it: when its turn started, when
// the camera has arrived, and Finish to hand the camera back.
#pragma once

#include <functional>

#include "platform/rx/Event.hpp"

namespace Brackwell::Cameras {

class ICameraTargetingHandle {
public:
    using Handler = std::function<void(ICameraTargetingHandle&)>;

    virtual ~ICameraTargetingHandle() = default;

    virtual Platform::EventToken AddProcessingStarted(Handler handler) = 0;
    virtual void RemoveProcessingStarted(Platform::EventToken token) = 0;
    virtual Platform::EventToken AddFocused(Handler handler) = 0;
    virtual void RemoveFocused(Platform::EventToken token) = 0;
    virtual bool IsProcessingStarted() const = 0;
    virtual bool IsFocused() const = 0;
    // Lets the camera go back; safe to call more than once.
    virtual void Finish() = 0;
};

} // namespace Brackwell::Cameras
