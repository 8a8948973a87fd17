// The identity of a type inside the container: a comparable key plus a
// readable name for error messages.
#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Brackwell::Platform {

class TypeKey {
public:
    template <class T>
    static TypeKey Of() {
        return TypeKey(typeid(T));
    }
    // The dynamic type of a polymorphic object, e.g. a component behind an interface.
    template <class T>
    static TypeKey OfDynamic(const T& object) {
        return TypeKey(typeid(object));
    }

    explicit TypeKey(const std::type_info& info) : _index(info), _info(&info) {}

    std::type_index Index() const { return _index; }
    // The demangled type name, e.g. "Brackwell::Platform::Container".
    std::string Name() const;
    // The name without namespaces, for "[Tag] ..." log lines.
    std::string ShortName() const;

    friend bool operator==(const TypeKey& a, const TypeKey& b) { return a._index == b._index; }

private:
    std::type_index _index;
    const std::type_info* _info;
};

} // namespace Brackwell::Platform
