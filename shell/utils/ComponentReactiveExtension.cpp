/*
 * Turns a component handle into a stream of clicks: a live target's object supplies its one
 * trigger, found or added, so repeated calls listen to the same subject, while a dead handle gets
 * an empty stream.
 */
#include "shell/utils/ComponentReactiveExtension.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/rx/Observables.hpp"
#include "shell/utils/ObservablePointerClickTrigger.hpp"

namespace Brackwell::Utils::ComponentReactiveExtension {

Platform::Observable<Platform::PointerEventData> OnPointerClickAsObservable(
    const Platform::Handle<Platform::Component>& component) {
    Platform::Component* target = component.Get();
    if (!target) return Platform::Empty<Platform::PointerEventData>();
    return target->GetGameObject().GetOrAddComponent<ObservablePointerClickTrigger>().OnPointerClickAsObservable();
}

} // namespace Brackwell::Utils::ComponentReactiveExtension
