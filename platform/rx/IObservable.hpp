// The producing side of a stream: Subscribe returns the handle that ends the
// subscription. Keep it: dropping it unsubscribes.
#pragma once

#include <memory>

#include "platform/core/Disposable.hpp"
#include "platform/rx/IObserver.hpp"

namespace Brackwell::Platform {

template <class T>
class IObservable {
public:
    virtual ~IObservable() = default;
    virtual Disposable Subscribe(std::shared_ptr<IObserver<T>> observer) = 0;
};

} // namespace Brackwell::Platform
