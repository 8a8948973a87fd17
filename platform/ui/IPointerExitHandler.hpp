// Implemented by a UI component that wants to know when the pointer moves off it. The event
// goes to the nearest such component on the hit element or its ancestors.
#pragma once

#include "platform/ui/PointerEventData.hpp"

namespace Brackwell::Platform {

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

} // namespace Brackwell::Platform
