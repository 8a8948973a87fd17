// A constructor parameter that may have no binding: DOCKMERE_INJECT lists
// IfBound<T> where the constructor takes a std::shared_ptr<T> that is null
// when nothing answers T. Every other std::shared_ptr parameter is required.
#pragma once

#include <memory>
#include <utility>

namespace Brackwell::Platform {

template <class T>
class IfBound {
public:
    explicit IfBound(std::shared_ptr<T> value) : _value(std::move(value)) {}

    operator std::shared_ptr<T>() const& { return _value; }
    operator std::shared_ptr<T>() && { return std::move(_value); }

private:
    std::shared_ptr<T> _value;
};

} // namespace Brackwell::Platform
