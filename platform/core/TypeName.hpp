// Short, readable type names for log tags: the demangled name without namespaces.
#pragma once

#include <string>
#include <typeinfo>

namespace Brackwell::Platform {

// "Brackwell::Dockmere::Boat" gives "Boat"; template arguments lose their namespaces too.
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

} // namespace Brackwell::Platform
