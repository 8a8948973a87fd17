// Typed constructor arguments given at binding or to Instantiate. An argument
// stands in for a binding of exactly its type while one object is built:
// a std::shared_ptr<U> answers U, any other value answers its own type, and a
// string literal is kept as std::string. A null std::shared_ptr is refused
// here, so the container never hands one to a constructor.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.hpp"
#include "platform/di/TypeKey.hpp"

namespace Brackwell::Platform {

class ArgumentList {
public:
    struct Entry {
        TypeKey Type;
        std::shared_ptr<void> Value;
    };

    template <class... Args>
    static ArgumentList Of(Args&&... args) {
        ArgumentList list;
        (list.Add(std::forward<Args>(args)), ...);
        return list;
    }

    template <class A>
    void Add(A&& argument) {
        using V = std::decay_t<A>;
        if constexpr (IsSharedPtr<V>::value) {
            using U = typename V::element_type;
            if (!argument) {
                throw ArgumentNull("The constructor argument of type '" + TypeKey::Of<U>().Name() + "' is null");
            }
            _entries.push_back({TypeKey::Of<U>(), std::const_pointer_cast<std::remove_cv_t<U>>(
                                                      std::shared_ptr<U>(std::forward<A>(argument)))});
        } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
            _entries.push_back({TypeKey::Of<std::string>(), std::make_shared<std::string>(argument)});
        } else {
            _entries.push_back({TypeKey::Of<V>(), std::make_shared<V>(std::forward<A>(argument))});
        }
    }

    const std::vector<Entry>& Entries() const { return _entries; }
    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

private:
    template <class T>
    struct IsSharedPtr : std::false_type {};
    template <class U>
    struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};

    std::vector<Entry> _entries;
};

} // namespace Brackwell::Platform
