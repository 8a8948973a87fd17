// Implemented by a UI component that wants to know when the pointer that was pressed over it is released, wherever it is. The event
// goes to the nearest such component on the hit element or its ancestors.
#pragma once

#include "platform/ui/PointerEventData.hpp"

namespace Brackwell::Platform {

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

} // namespace Brackwell::Platform
