// The saved component kinds by full (dot-qualified) name: how to make one, and
// how to write and read its members. A kind registers itself with one line in
// the .cpp that defines it (platform/core/Registration.hpp), naming its members:
//
//   DOCKMERE_REGISTER(PersistenceKind, Counter, "Brackwell.Dockmere.Persistence.Counter",
//                     PersistentMember("Value", &Counter::Value));
//
// or none, when the kind writes and reads its own JSON object (WriteJson /
// ReadJson, for members reached through accessors or with rules of their own):
//
//   DOCKMERE_REGISTER(PersistenceKind, ProductPersistentComponent, "Brackwell.Dockmere.Persistence.ProductPersistentComponent");
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/persistence/JsonValueReader.hpp"
#include "foundation/persistence/PersistentComponent.hpp"
#include "platform/core/Registration.hpp"
#include "platform/core/RegistrationSite.hpp"

namespace Brackwell::Utils::Persistence {

struct PersistentComponentKindInfo {
    std::string FullName;
    std::type_index Type;
    std::function<std::shared_ptr<PersistentComponent>()> Create;
    // Writes the component's members into an object.
    std::function<void(const PersistentComponent&, nlohmann::ordered_json&)> Write;
    // Sets the members present in the object; absent ones keep their defaults,
    // unknown ones are skipped, a bad value is repaired or left out and noted
    // in the issues (see ReadJsonValue).
    std::function<void(const nlohmann::ordered_json&, PersistentComponent&, JsonReadIssues&)> Read;
};

// One saved member: its name in the file and the field it lives in.
template <class T, class M>
struct PersistentMemberDef {
    std::string Name;
    M T::*Field;
};

template <class T, class M>
PersistentMemberDef<T, M> PersistentMember(std::string name, M T::*field) {
    return {std::move(name), field};
}

// A kind that writes and reads its own JSON object.
template <class T>
concept SelfSerializingComponent =
    std::is_base_of_v<PersistentComponent, T> && std::is_default_constructible_v<T> &&
    requires(const T& c, T& m, nlohmann::ordered_json& out, const nlohmann::ordered_json& in, JsonReadIssues& issues) {
        c.WriteJson(out);
        m.ReadJson(in, issues);
    };

class PersistentComponentRegistry {
public:
    // The registry every kind's registrar adds to.
    static const std::shared_ptr<PersistentComponentRegistry>& Shared();

    // Throws InvalidOperation when the name or the type is already registered
    // as something else, and when the same pair is registered again from a
    // second source site (naming both); the same pair again from a direct
    // call or the same site does nothing.
    void Register(PersistentComponentKindInfo info, Platform::RegistrationSite site = {});

    // Members may be declared on a base of T.
    template <class T, class... Owners, class... Ms>
        requires std::is_base_of_v<PersistentComponent, T> && std::is_default_constructible_v<T> &&
                 (std::is_base_of_v<Owners, T> && ...)
    void Register(std::string fullName, PersistentMemberDef<Owners, Ms>... members) {
        RegisterAt<T>(Platform::RegistrationSite{}, std::move(fullName), std::move(members)...);
    }

    template <class T, class... Owners, class... Ms>
        requires std::is_base_of_v<PersistentComponent, T> && std::is_default_constructible_v<T> &&
                 (std::is_base_of_v<Owners, T> && ...)
    void RegisterAt(Platform::RegistrationSite site, std::string fullName, PersistentMemberDef<Owners, Ms>... members) {
        auto defs = std::make_tuple(std::move(members)...);
        PersistentComponentKindInfo info{
            std::move(fullName), std::type_index(typeid(T)), [] { return std::make_shared<T>(); },
            [defs](const PersistentComponent& component, nlohmann::ordered_json& out) {
                const auto& typed = static_cast<const T&>(component);
                out = nlohmann::ordered_json::object();
                std::apply([&](const auto&... def) { ((out[def.Name] = typed.*(def.Field)), ...); }, defs);
            },
            [defs](const nlohmann::ordered_json& in, PersistentComponent& component, JsonReadIssues& issues) {
                auto& typed = static_cast<T&>(component);
                std::apply(
                    [&](const auto&... def) {
                        ((in.contains(def.Name) ? (void)ReadJsonValue(in.at(def.Name), typed.*(def.Field), def.Name, issues)
                                                : void()),
                         ...);
                    },
                    defs);
            }};
        Register(std::move(info), site);
    }

    template <SelfSerializingComponent T>
    void RegisterSelfSerializing(std::string fullName, Platform::RegistrationSite site = {}) {
        Register(PersistentComponentKindInfo{std::move(fullName), std::type_index(typeid(T)),
                                             [] { return std::make_shared<T>(); },
                                             [](const PersistentComponent& component, nlohmann::ordered_json& out) {
                                                 out = nlohmann::ordered_json::object();
                                                 static_cast<const T&>(component).WriteJson(out);
                                             },
                                             [](const nlohmann::ordered_json& in, PersistentComponent& component,
                                                JsonReadIssues& issues) {
                                                 static_cast<T&>(component).ReadJson(in, issues);
                                             }},
                 site);
    }

    const PersistentComponentKindInfo* FindByName(std::string_view fullName) const;
    const PersistentComponentKindInfo* FindByType(std::type_index type) const;

private:
    std::vector<std::unique_ptr<PersistentComponentKindInfo>> _kinds;
    std::unordered_map<std::string, const PersistentComponentKindInfo*> _byName;
    std::unordered_map<std::type_index, const PersistentComponentKindInfo*> _byType;
    std::unordered_map<const PersistentComponentKindInfo*, Platform::RegistrationSite> _sites;
};

// Registries searched in order; the first that knows a name or type answers.
using PersistentComponentLookup = std::vector<std::shared_ptr<const PersistentComponentRegistry>>;

} // namespace Brackwell::Utils::Persistence

namespace Brackwell::Platform {

namespace Registries {
// Saved component kinds, in the shared registry.
struct PersistenceKind;
} // namespace Registries

template <class T>
struct Registrar<Registries::PersistenceKind, T> {
    template <class Name, class... Members>
    static void Add(RegistrationSite site, Name&& fullName, Members&&... members) {
        auto& registry = *Utils::Persistence::PersistentComponentRegistry::Shared();
        if constexpr (sizeof...(Members) == 0 && Utils::Persistence::SelfSerializingComponent<T>) {
            registry.RegisterSelfSerializing<T>(std::string(std::forward<Name>(fullName)), site);
        } else {
            // A kind listing no members must write and read itself, or it would save nothing.
            static_assert(sizeof...(Members) > 0, "a saved kind needs its members or WriteJson/ReadJson(in, issues)");
            registry.RegisterAt<T>(site, std::string(std::forward<Name>(fullName)), std::forward<Members>(members)...);
        }
    }
};

} // namespace Brackwell::Platform
