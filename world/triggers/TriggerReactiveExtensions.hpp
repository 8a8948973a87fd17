// Streams and tasks over a trigger zone's reports. Each stream is built anew
// for each subscriber: subscribing adds a handler to the zone's event and
// disposing removes it. A stream of a zone that no longer exists is empty
// and completes.
#pragma once

#include <memory>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/tasks/ObservableAwait.hpp"
#include "platform/tasks/Task.hpp"
#include "world/triggers/Trigger.hpp"

namespace Brackwell::Dockmere::Gameplay::Triggers {

class TriggerReactiveExtensions {
public:
    // The objects inside at subscription time (only with notifyCurrentObject),
    // then every later entry; with useFirstValue only the first, then completion.
    template <class T>
    static Platform::Observable<T*> OnEnterAsObservable(Trigger<T>& trigger, bool notifyCurrentObject,
                                                        bool useFirstValue = false) {
        Platform::Handle<Trigger<T>> zone(trigger);
        auto stream = Platform::Observable<T*>::Create(
            [zone, notifyCurrentObject](std::shared_ptr<Platform::IObserver<T*>> observer) -> Platform::Disposable {
                Trigger<T>* t = zone.Get();
                if (!t) {
                    observer->OnCompleted();
                    return Platform::Disposable::Empty();
                }
                // Subscribed first, so an object a replayed handler lets in is not lost.
                auto subscription = t->OnEnter().Subscribe([observer](T& obj) { observer->OnNext(&obj); });
                if (notifyCurrentObject) {
                    for (T* obj : t->EnumerateEnteredObjects()) observer->OnNext(obj);
                }
                return subscription;
            });
        return useFirstValue ? stream.Take(1) : stream;
    }
    template <class T>
    static Platform::Observable<T*> OnSingleEnterAsObservable(Trigger<T>& trigger, bool notifyCurrentObject) {
        return OnEnterAsObservable(trigger, notifyCurrentObject, true);
    }

    template <class T>
    static Platform::Observable<T*> OnExitAsObservable(Trigger<T>& trigger, bool useFirstValue = false) {
        Platform::Handle<Trigger<T>> zone(trigger);
        auto stream = Platform::Observable<T*>::Create(
            [zone](std::shared_ptr<Platform::IObserver<T*>> observer) -> Platform::Disposable {
                Trigger<T>* t = zone.Get();
                if (!t) {
                    observer->OnCompleted();
                    return Platform::Disposable::Empty();
                }
                return t->OnExit().Subscribe([observer](T& obj) { observer->OnNext(&obj); });
            });
        return useFirstValue ? stream.Take(1) : stream;
    }
    template <class T>
    static Platform::Observable<T*> OnSingleExitAsObservable(Trigger<T>& trigger) {
        return OnExitAsObservable(trigger, true);
    }
    // Decided when called: obj at once when it is not inside, otherwise its own exit.
    template <class T>
    static Platform::Observable<T*> OnSingleExitAsObservable(Trigger<T>& trigger, T& obj) {
        T* target = &obj;
        if (!trigger.Contains(obj)) return Platform::Return(target);
        return OnExitAsObservable(trigger).Where([target](T* exited) { return exited == target; }).Take(1);
    }

    template <class T>
    static Platform::Observable<typename Trigger<T>::StayArgs> OnStayAsObservable(Trigger<T>& trigger) {
        using Args = typename Trigger<T>::StayArgs;
        Platform::Handle<Trigger<T>> zone(trigger);
        return Platform::Observable<Args>::Create(
            [zone](std::shared_ptr<Platform::IObserver<Args>> observer) -> Platform::Disposable {
                Trigger<T>* t = zone.Get();
                if (!t) {
                    observer->OnCompleted();
                    return Platform::Disposable::Empty();
                }
                return t->OnStay().Subscribe([observer](const Args& args) { observer->OnNext(args); });
            });
    }

    // Whether the single-entry stream yields an object before it ends or ct is cancelled.
    template <class T>
    static Platform::Task<bool> TryWaitEnterAsync(Trigger<T>& trigger, bool notifyCurrentObject,
                                                  Platform::CancellationToken ct) {
        return Platform::AnyAsync(OnSingleEnterAsObservable(trigger, notifyCurrentObject), ct);
    }
    template <class T>
    static Platform::Task<bool> TryWaitExitAsync(Trigger<T>& trigger, Platform::CancellationToken ct) {
        return Platform::AnyAsync(OnSingleExitAsObservable(trigger), ct);
    }
};

} // namespace Brackwell::Dockmere::Gameplay::Triggers
