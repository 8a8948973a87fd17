// Implemented by a UI component that wants to know when the pointer moves onto it, held or not. The event
// goes to the nearest such component on the hit element or its ancestors.
#pragma once

#include "platform/ui/PointerEventData.hpp"

namespace Brackwell::Platform {

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

} // namespace Brackwell::Platform
