// The UiWidget registry tag: a UI widget registers as a component type whose
// content form is kept outside it, and which may already sit on the object
// when the file names it (an Image adds its RectTransform):
//     DOCKMERE_REGISTER(UiWidget, Image, "Image", ReadImage);
#pragma once

#include <utility>

#include "platform/core/Registration.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Platform {

namespace Registries {
struct UiWidget;
} // namespace Registries

template <class T>
struct Registrar<Registries::UiWidget, T> {
    // read: void(T&, FieldReader&).
    template <class Read>
    static void Add(RegistrationSite site, const char* name, Read read) {
        ComponentRegistry::Entry entry;
        entry.Name = name;
        entry.Type = &typeid(T);
        entry.Add = [](GameObject& object) -> Component& { return object.GetOrAddComponent<T>(); };
        entry.Read = [read = std::move(read)](Component& component, FieldReader& reader) {
            read(static_cast<T&>(component), reader);
        };
        ComponentRegistry::Builtin().Add(std::move(entry), site);
    }
};

} // namespace Brackwell::Platform
