// A constructor parameter that takes every binding of a type: DOCKMERE_INJECT
// lists AllBound<T> where the constructor takes a
// std::vector<std::shared_ptr<T>>, filled as ResolveAll<T> fills it (the
// ancestors' bindings first, each scope's in binding order).
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace Brackwell::Platform {

template <class T>
class AllBound {
public:
    explicit AllBound(std::vector<std::shared_ptr<T>> values) : _values(std::move(values)) {}

    operator std::vector<std::shared_ptr<T>>() const& { return _values; }
    operator std::vector<std::shared_ptr<T>>() && { return std::move(_values); }

private:
    std::vector<std::shared_ptr<T>> _values;
};

} // namespace Brackwell::Platform
