// Streams over a component's scene object.
#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/ui/PointerEventData.hpp"

namespace Brackwell::Utils::ComponentReactiveExtension {

// The pointer clicks on the component's object, through the object's
// ObservablePointerClickTrigger (added the first time it is asked for). A
// component that no longer exists gives a stream that completes at once.
Platform::Observable<Platform::PointerEventData> OnPointerClickAsObservable(
    const Platform::Handle<Platform::Component>& component);

} // namespace Brackwell::Utils::ComponentReactiveExtension
