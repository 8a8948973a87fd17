// The receiving side of a stream: values, then at most one error or completion.
#pragma once

#include <exception>

namespace Brackwell::Platform {

template <class T>
class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnNext(const T& value) = 0;
    virtual void OnError(std::exception_ptr error) = 0;
    virtual void OnCompleted() = 0;
};

} // namespace Brackwell::Platform
