// Streams of the trigger reports of a component's object: each collider
// entering (leaving) one of the object's colliders, mapped to the first T on
// that collider's object or below it (active objects only), or null when
// there is none. The object gets an ObservableTriggerReporter the first time
// it is asked; a component that no longer exists gives a stream that
// completes at once.
#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Observables.hpp"
#include "shell/utils/ObservableTriggerReporter.hpp"

namespace Brackwell::Utils::ObservableTriggerExtensions {

namespace Detail {
template <class T>
T* FirstInChildren(Platform::Collider* collider) {
    return collider ? collider->GetGameObject().template GetComponentInChildren<T>() : nullptr;
}
} // namespace Detail

template <class T>
Platform::Observable<T*> OnTriggerEnterAsObservable(const Platform::Handle<Platform::Component>& component) {
    Platform::Component* target = component.Get();
    if (!target) return Platform::Empty<T*>();
    return target->GetGameObject()
        .GetOrAddComponent<ObservableTriggerReporter>()
        .OnTriggerEnterAsObservable()
        .Select([](Platform::Collider* const& c) { return Detail::FirstInChildren<T>(c); });
}

template <class T>
Platform::Observable<T*> OnTriggerExitAsObservable(const Platform::Handle<Platform::Component>& component) {
    Platform::Component* target = component.Get();
    if (!target) return Platform::Empty<T*>();
    return target->GetGameObject()
        .GetOrAddComponent<ObservableTriggerReporter>()
        .OnTriggerExitAsObservable()
        .Select([](Platform::Collider* const& c) { return Detail::FirstInChildren<T>(c); });
}

} // namespace Brackwell::Utils::ObservableTriggerExtensions
