// The saved component kinds by full (dot-qualified) name: how to make one, and
// how to write and read its members. A kind registers itself with one line
// next to its definition, in its header so that every user links it in:
//
//   inline const PersistentComponentKind<ProductPersistentComponent> ProductPersistentComponentKind{
//       "Brackwell.Dockmere.Persistence.ProductPersistentComponent",
//       PersistentMember("Value", &ProductPersistentComponent::Value)};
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

class PersistentComponentRegistry {
public:
    // The registry every kind's registrar adds to.
    static const std::shared_ptr<PersistentComponentRegistry>& Shared();

    // Throws InvalidOperation when the name or the type is already registered
    // as something else; registering the same pair again does nothing.
    void Register(PersistentComponentKindInfo info);

    // Members may be declared on a base of T.
    template <class T, class... Owners, class... Ms>
        requires std::is_base_of_v<PersistentComponent, T> && std::is_default_constructible_v<T> &&
                 (std::is_base_of_v<Owners, T> && ...)
    void Register(std::string fullName, PersistentMemberDef<Owners, Ms>... members) {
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
        Register(std::move(info));
    }

    const PersistentComponentKindInfo* FindByName(std::string_view fullName) const;
    const PersistentComponentKindInfo* FindByType(std::type_index type) const;

private:
    std::vector<std::unique_ptr<PersistentComponentKindInfo>> _kinds;
    std::unordered_map<std::string, const PersistentComponentKindInfo*> _byName;
    std::unordered_map<std::type_index, const PersistentComponentKindInfo*> _byType;
};

// Registries searched in order; the first that knows a name or type answers.
using PersistentComponentLookup = std::vector<std::shared_ptr<const PersistentComponentRegistry>>;

// Static registrar: defining one registers the kind in the shared registry.
template <class T>
class PersistentComponentKind {
public:
    template <class... Owners, class... Ms>
    explicit PersistentComponentKind(std::string fullName, PersistentMemberDef<Owners, Ms>... members) {
        PersistentComponentRegistry::Shared()->Register<T>(std::move(fullName), std::move(members)...);
    }
};

} // namespace Brackwell::Utils::Persistence
