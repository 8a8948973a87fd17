// Subject<T>: a stream you push into. Observers are told in subscription order
// over a snapshot, so one subscribed during an emission misses it. After an
// error or completion, later subscribers are told that at once.
#pragma once

#include <exception>
#include <memory>

#include "platform/rx/HandlerList.hpp"
#include "platform/rx/Observable.hpp"

namespace Brackwell::Platform {

namespace Detail {
// The state shared by a Subject, its Observable base and whatever subscribes through them. Stopped
// goes from false to true once and is never reset, so the first Fail or Complete wins and later
// pushes of either kind, or of values, are ignored.
template <class T>
class SubjectState final : public IObservable<T> {
public:
    using ObserverPtr = std::shared_ptr<IObserver<T>>;

    Disposable Subscribe(ObserverPtr observer) override {
        if (Stopped) {
            if (Error) {
                observer->OnError(Error);
            } else {
                observer->OnCompleted();
            }
            return Disposable::Empty();
        }
        return Hold(std::move(observer));
    }

    // Adds the observer without looking at Stopped; Subscribe makes that check first. The returned
    // handle holds only a weak reference to the list's state plus the id, so keeping it does not
    // keep the observers alive, and disposing it after the subject is gone does nothing.
    Disposable Hold(ObserverPtr observer) {
        auto id = Observers.Add(std::move(observer));
        std::weak_ptr<typename HandlerList<ObserverPtr>::State> weak = Observers.Weak();
        return Disposable::Create([weak, id] {
            if (auto s = weak.lock()) s->Remove(id);
        });
    }

    void Next(const T& value) {
        if (Stopped) return;
        Observers.ForEach([&](const ObserverPtr& o) { o->OnNext(value); });
    }
    void Fail(std::exception_ptr error) {
        if (Stopped) return;
        // Set before anyone is told, so an observer that subscribes again from inside its OnError
        // gets the error at once instead of joining the list that Finish is about to clear.
        Stopped = true;
        Error = error;
        Finish([&](const ObserverPtr& o) { o->OnError(error); });
    }
    void Complete() {
        if (Stopped) return;
        Stopped = true;
        Finish([](const ObserverPtr& o) { o->OnCompleted(); });
    }

    template <class Fn>
    void Finish(Fn fn) {
        // Clears the list from a destructor, so the observers are released even when one of them
        // throws; a LambdaObserver without an error callback does so from OnError.
        struct Clear {
            HandlerList<ObserverPtr>& List;
            ~Clear() { List.RemoveAll(); }
        } clear{Observers};
        Observers.ForEach(fn);
    }

    HandlerList<ObserverPtr> Observers;
    bool Stopped = false;
    std::exception_ptr Error;
};
} // namespace Detail

template <class T>
class Subject : public Observable<T> {
public:
    Subject() : Subject(std::make_shared<Detail::SubjectState<T>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) { _state->Next(value); }
    void OnNext()
        requires std::is_same_v<T, Unit>
    {
        _state->Next(Unit{});
    }
    void OnError(std::exception_ptr error) { _state->Fail(error); }
    void OnCompleted() { _state->Complete(); }

    bool HasObservers() const { return _state->Observers.Count() > 0; }
    std::size_t ObserverCount() const { return _state->Observers.Count(); }
    bool IsStopped() const { return _state->Stopped; }

private:
    // The base is initialised before the member, so it copies the pointer before _state moves it;
    // both then refer to one state.
    explicit Subject(std::shared_ptr<Detail::SubjectState<T>> state) : Observable<T>(state), _state(std::move(state)) {}
    std::shared_ptr<Detail::SubjectState<T>> _state;
};

} // namespace Brackwell::Platform
