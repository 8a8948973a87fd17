// Implemented by a UI component that wants to know when the pointer is pressed and released over it. The event
// goes to the nearest such component on the hit element or its ancestors.
#pragma once

#include "platform/ui/PointerEventData.hpp"

namespace Brackwell::Platform {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

} // namespace Brackwell::Platform
