// A read-only view of a ReactiveProperty: the current value and its stream
// (the current value at subscribe, then every change). Copies share the property.
#pragma once

#include <memory>

#include "platform/rx/Observable.hpp"
#include "platform/rx/ReactivePropertyState.hpp"

namespace Brackwell::Platform {

template <class T>
class ReactiveProperty;

template <class T>
class ReadOnlyReactiveProperty : public Observable<T> {
public:
    const T& Value() const { return _state->Value; }

private:
    friend class ReactiveProperty<T>;
    explicit ReadOnlyReactiveProperty(std::shared_ptr<Detail::ReactivePropertyState<T>> state)
        : Observable<T>(state), _state(std::move(state)) {}
    std::shared_ptr<Detail::ReactivePropertyState<T>> _state;
};

} // namespace Brackwell::Platform
