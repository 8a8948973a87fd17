// AsyncSubject<T>: a one-shot result. On completion every observer gets the
// last value (if any) once, then completion; observers that come later get the
// same at once. Used for signals that complete once.
#pragma once

#include <exception>
#include <memory>
#include <optional>

#include "platform/rx/HandlerList.hpp"
#include "platform/rx/Observable.hpp"

namespace Brackwell::Platform {

namespace Detail {
// The state shared by the subject and its Observable base. It waits with a list of observers until
// Completed is set, then answers each newcomer directly from Last and Error.
template <class T>
class AsyncSubjectState final : public IObservable<T> {
public:
    using ObserverPtr = std::shared_ptr<IObserver<T>>;

    Disposable Subscribe(ObserverPtr observer) override {
        // A late observer is told during Subscribe and never enters the list, so there is nothing
        // to dispose of.
        if (Completed) {
            Tell(observer);
            return Disposable::Empty();
        }
        auto id = Observers.Add(std::move(observer));
        // The handle holds the list weakly: it does not keep the observers alive, and disposing of
        // it after the list is gone does nothing.
        std::weak_ptr<typename HandlerList<ObserverPtr>::State> weak = Observers.Weak();
        return Disposable::Create([weak, id] {
            if (auto s = weak.lock()) s->Remove(id);
        });
    }

    void Tell(const ObserverPtr& observer) const {
        // An error replaces the result: a value kept earlier is not delivered.
        if (Error) {
            observer->OnError(Error);
            return;
        }
        if (Last) observer->OnNext(*Last);
        observer->OnCompleted();
    }

    void Finish() {
        // Empties the list on leaving the scope, even when an observer throws, so observers are
        // released and not told twice.
        struct Clear {
            HandlerList<ObserverPtr>& List;
            ~Clear() { List.RemoveAll(); }
        } clear{Observers};
        Observers.ForEach([this](const ObserverPtr& o) { Tell(o); });
    }

    HandlerList<ObserverPtr> Observers;
    std::optional<T> Last;
    std::exception_ptr Error;
    bool Completed = false;
};
} // namespace Detail

template <class T>
class AsyncSubject : public Observable<T> {
public:
    AsyncSubject() : AsyncSubject(std::make_shared<Detail::AsyncSubjectState<T>>()) {}
    AsyncSubject(const AsyncSubject&) = delete;
    AsyncSubject& operator=(const AsyncSubject&) = delete;

    // Keeps the value for completion; ignored once completed.
    void OnNext(const T& value) {
        // Each value overwrites the one before: 1, 2, then completion delivers only 2.
        if (!_state->Completed) _state->Last = value;
    }
    void OnError(std::exception_ptr error) {
        if (_state->Completed) return;
        // Set before Finish, so an observer that subscribes during the notifications is answered
        // at once, and a nested completion or error returns early.
        _state->Completed = true;
        _state->Error = error;
        _state->Finish();
    }
    void OnCompleted() {
        if (_state->Completed) return;
        _state->Completed = true;
        _state->Finish();
    }
    void OnNextAndComplete(const T& value) {
        OnNext(value);
        OnCompleted();
    }
    void OnNextAndComplete()
        requires std::is_same_v<T, Unit>
    {
        OnNextAndComplete(Unit{});
    }

    // True after an error as well as after a normal completion.
    bool IsCompleted() const { return _state->Completed; }
    // Can be true before completion, as soon as a value is kept.
    bool HasValue() const { return _state->Last.has_value(); }

private:
    // Takes the state as a parameter so that the base and _state share one object; the base copies
    // the pointer before the member moves it.
    explicit AsyncSubject(std::shared_ptr<Detail::AsyncSubjectState<T>> state)
        : Observable<T>(state), _state(std::move(state)) {}
    std::shared_ptr<Detail::AsyncSubjectState<T>> _state;
};

} // namespace Brackwell::Platform
