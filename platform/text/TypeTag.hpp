// The short name a type logs under ("[Tag] message"). A type declares it with
// `static constexpr std::string_view TypeTagName = "Name";` or by
// specialising TypeTagTrait; otherwise it is the class name without
// namespaces or template arguments.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace Brackwell::Platform {

namespace Detail {
// "Brackwell::Utils::Foo<Bar::Baz>" -> "Foo".
std::string ShortTypeName(const std::type_info& type);
} // namespace Detail

template <class T>
struct TypeTagTrait {
    static std::string Get() {
        if constexpr (requires { std::string_view(T::TypeTagName); })
            return std::string(T::TypeTagName);
        else
            return Detail::ShortTypeName(typeid(T));
    }
};

template <class T>
const std::string& TypeTag() {
    static const std::string tag = TypeTagTrait<T>::Get();
    return tag;
}

} // namespace Brackwell::Platform
