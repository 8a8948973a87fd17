// One component entry of the file, {"Name", "Component"}: the name is the
// kind's full name without the configured components namespace.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/persistence/ComponentBinding.hpp"
#include "foundation/persistence/PersistentComponentRegistry.hpp"

namespace Brackwell::Utils::Persistence {

class ComponentBindingJsonConverter {
public:
    ComponentBindingJsonConverter(std::string componentsNamespace, PersistentComponentLookup lookup);

    // Throws InvalidOperation for a component of a kind no registry knows.
    nlohmann::ordered_json Write(const ComponentBinding& binding) const;
    // Nothing (after an info line) for a kind no registry knows. Throws
    // InvalidOperation "Component token not found" when a known kind has no
    // "Component", FormatError for values of the wrong type.
    std::optional<ComponentBinding> Read(const nlohmann::ordered_json& entry) const;

private:
    const PersistentComponentKindInfo* FindByName(const std::string& fullName) const;
    const PersistentComponentKindInfo* FindByType(std::type_index type) const;

    std::string _componentsNamespace;
    PersistentComponentLookup _lookup;
};

} // namespace Brackwell::Utils::Persistence
