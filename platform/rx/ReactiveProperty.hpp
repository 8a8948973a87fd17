// A value that tells its observers: a new subscriber gets the current value at
// once, then every change; setting an equal value tells nobody; a set made
// during an emission notifies at once (nested).
#pragma once

#include <memory>
#include <utility>

#include "platform/rx/Observable.hpp"
#include "platform/rx/ReactivePropertyState.hpp"
#include "platform/rx/ReadOnlyReactiveProperty.hpp"

namespace Brackwell::Platform {

template <class T>
class ReactiveProperty : public Observable<T> {
public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial)
        : ReactiveProperty(std::make_shared<Detail::ReactivePropertyState<T>>(std::move(initial)), 0) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return _state->Value; }
    void SetValue(T value) { _state->Set(std::move(value)); }
    // Tells every observer the current value even if it did not change.
    void ForceNotify() { _state->Notify(); }

    ReadOnlyReactiveProperty<T> AsReadOnly() const { return ReadOnlyReactiveProperty<T>(_state); }
    operator ReadOnlyReactiveProperty<T>() const { return AsReadOnly(); }

    bool HasObservers() const { return _state->Observers.Count() > 0; }

private:
    ReactiveProperty(std::shared_ptr<Detail::ReactivePropertyState<T>> state, int)
        : Observable<T>(state), _state(std::move(state)) {}
    std::shared_ptr<Detail::ReactivePropertyState<T>> _state;
};

} // namespace Brackwell::Platform
