// The primary pointer as the event system and input code read it: whether it
// is held down and where it is (pixels from the bottom-left screen corner).
#pragma once

#include "platform/core/Math.hpp"

namespace Brackwell::Platform {

class IPointerDevice {
public:
    virtual ~IPointerDevice() = default;
    virtual bool Held() const = 0;
    virtual Vector2 Position() const = 0;
};

} // namespace Brackwell::Platform
