// Registers a saved component kind that writes and reads its own JSON object
// (WriteJson / ReadJson), for components whose members are reached through
// accessors or need rules of their own on reading.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "foundation/persistence/PersistentComponentRegistry.hpp"

namespace Brackwell::Dockmere::Persistence {

template <class T>
concept SelfSerializingComponent =
    std::is_base_of_v<::Brackwell::Utils::Persistence::PersistentComponent, T> && std::is_default_constructible_v<T> &&
    requires(const T& c, T& m, nlohmann::ordered_json& out, const nlohmann::ordered_json& in,
             ::Brackwell::Utils::Persistence::JsonReadIssues& issues) {
        c.WriteJson(out);
        m.ReadJson(in, issues);
    };

template <SelfSerializingComponent T>
class JsonPersistentComponentKind {
public:
    explicit JsonPersistentComponentKind(std::string fullName) {
        ::Brackwell::Utils::Persistence::PersistentComponentRegistry::Shared()->Register(
            ::Brackwell::Utils::Persistence::PersistentComponentKindInfo{
                std::move(fullName), std::type_index(typeid(T)), [] { return std::make_shared<T>(); },
                [](const ::Brackwell::Utils::Persistence::PersistentComponent& component, nlohmann::ordered_json& out) {
                    out = nlohmann::ordered_json::object();
                    static_cast<const T&>(component).WriteJson(out);
                },
                [](const nlohmann::ordered_json& in, ::Brackwell::Utils::Persistence::PersistentComponent& component,
                   ::Brackwell::Utils::Persistence::JsonReadIssues& issues) {
                    static_cast<T&>(component).ReadJson(in, issues);
                }});
    }
};

// The full name a component kind of this namespace is registered under.
inline std::string DockmereComponentName(const char* className) {
    return std::string("Brackwell.Dockmere.Persistence.") + className;
}

} // namespace Brackwell::Dockmere::Persistence
