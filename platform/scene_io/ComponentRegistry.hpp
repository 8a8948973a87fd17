// The component types a scene or template file may name. Each type registers
// once, in the .cpp that defines it (platform/core/Registration.hpp):
//     DOCKMERE_REGISTER(Component, Spinner, "Spinner");
// with its name, a factory (default construction) and its field reader
// (its field list `Fields`, see FieldReader.hpp; a type without one takes no
// fields). A type whose content form is kept outside it (an engine type read
// by its module's content file) names its reader as well:
//     DOCKMERE_REGISTER(Component, Animator, "Animator", ReadAnimator);
// Nothing else is edited to add a type.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Registration.hpp"
#include "platform/core/RegistrationLedger.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

class ComponentRegistry {
public:
    struct Entry {
        std::string Name;
        // Adds a new component of the type to the object.
        std::function<Component&(GameObject&)> Add;
        std::function<void(Component&, FieldReader&)> Read;
        // The exact type Add makes, so a template instance's overrides find
        // the copied component; an entry without it cannot be overridden.
        const std::type_info* Type = nullptr;
    };

    // The registry DOCKMERE_REGISTER(Component, ...) fills at start-up.
    static ComponentRegistry& Builtin();

    template <class T>
    void Register(std::string name, RegistrationSite site = {}) {
        static_assert(std::is_base_of_v<Component, T>);
        Entry entry;
        entry.Name = name;
        entry.Type = &typeid(T);
        entry.Add = [](GameObject& object) -> Component& { return object.AddComponent<T>(); };
        entry.Read = [](Component& component, FieldReader& reader) {
            if constexpr (Detail::ReadsFields<T>) ReadFieldsOf(static_cast<T&>(component), reader);
        };
        Add(std::move(entry), site);
    }
    // read: void(T&, FieldReader&), the type's content form kept outside it.
    template <class T, class Read>
    void Register(std::string name, Read read, RegistrationSite site = {}) {
        static_assert(std::is_base_of_v<Component, T>);
        Entry entry;
        entry.Name = std::move(name);
        entry.Type = &typeid(T);
        entry.Add = [](GameObject& object) -> Component& { return object.AddComponent<T>(); };
        entry.Read = [read](Component& component, FieldReader& reader) { read(static_cast<T&>(component), reader); };
        Add(std::move(entry), site);
    }
    // Throws InvalidOperation, naming both registrations, when the name is taken.
    void Add(Entry entry, RegistrationSite site = {});

    // Null when no type has the name.
    const Entry* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Entry, std::less<>> _types;
    RegistrationLedger _sites{"Component type"};
};

namespace Registries {
struct Component;
} // namespace Registries

template <class T>
struct Registrar<Registries::Component, T> {
    static void Add(RegistrationSite site, const char* name) { ComponentRegistry::Builtin().Register<T>(name, site); }
    template <class Read>
    static void Add(RegistrationSite site, const char* name, Read read) {
        ComponentRegistry::Builtin().Register<T>(name, std::move(read), site);
    }
};

} // namespace Brackwell::Platform
