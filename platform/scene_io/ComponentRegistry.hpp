// The component types a scene or template file may name. Each type registers
// once, in the .cpp that defines it:
//     DOCKMERE_COMPONENT(Spinner, "Spinner");
// with its name, a factory (default construction) and its field reader
// (its field list `Fields`, see FieldReader.hpp; a type without one takes no
// fields).
// Nothing else is edited to add a type.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

class ComponentRegistry {
public:
    struct Entry {
        std::string Name;
        // Adds a new component of the type to the object.
        std::function<Component&(GameObject&)> Add;
        std::function<void(Component&, FieldReader&)> Read;
    };

    // The registry DOCKMERE_COMPONENT fills at start-up.
    static ComponentRegistry& Builtin();

    template <class T>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        Entry entry;
        entry.Name = name;
        entry.Add = [](GameObject& object) -> Component& { return object.AddComponent<T>(); };
        entry.Read = [](Component& component, FieldReader& reader) {
            if constexpr (Detail::ReadsFields<T>) ReadFieldsOf(static_cast<T&>(component), reader);
        };
        Add(std::move(entry));
    }
    // Throws InvalidOperation when the name is taken.
    void Add(Entry entry);

    // Null when no type has the name.
    const Entry* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Entry, std::less<>> _types;
};

template <class T>
struct ComponentRegistration {
    explicit ComponentRegistration(const char* name) { ComponentRegistry::Builtin().Register<T>(name); }
};

} // namespace Brackwell::Platform

#define DOCKMERE_COMPONENT_CONCAT2(a, b) a##b
#define DOCKMERE_COMPONENT_CONCAT(a, b) DOCKMERE_COMPONENT_CONCAT2(a, b)
// At namespace scope in the .cpp that defines Type.
#define DOCKMERE_COMPONENT(Type, Name)                                                               \
    static const ::Brackwell::Platform::ComponentRegistration<Type> DOCKMERE_COMPONENT_CONCAT(          \
        dockmereComponent_, __LINE__)(Name)
