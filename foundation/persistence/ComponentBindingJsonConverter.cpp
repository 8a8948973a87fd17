/*
 * Translates between a component in memory and its JSON entry by way of the kind records in the
 * registries. Writing goes from the component's dynamic type to its kind and then to a shortened
 * name; reading rebuilds the full name, finds the kind, creates a component and lets the kind fill
 * it. With the namespace "Game.Parts", the kind "Game.Parts.Health" is saved as "Health" and gets
 * its prefix back on reading.
 */
#include "foundation/persistence/ComponentBindingJsonConverter.hpp"

#include <typeinfo>

#include "foundation/extensions/TypeTaggedLogger.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Utils::Persistence {

namespace {

std::string RemoveAll(std::string text, const std::string& part) {
    // An empty part matches at every position and erasing it changes nothing, so the loop below
    // would never end.
    if (part.empty()) return text;
    // The search resumes at the cut, so text that moves up into the gap is examined as well.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

} // namespace

ComponentBindingJsonConverter::ComponentBindingJsonConverter(std::string componentsNamespace, PersistentComponentLookup lookup)
    : _componentsNamespace(std::move(componentsNamespace)), _lookup(std::move(lookup)) {}

nlohmann::ordered_json ComponentBindingJsonConverter::Write(const ComponentBinding& binding) const {
    if (!binding.Component) throw Platform::InvalidOperation("");
    // typeid on the dereferenced pointer yields the derived type, which is what the registries are
    // searched by; the null check above has to come first.
    const PersistentComponentKindInfo* kind = FindByType(std::type_index(typeid(*binding.Component)));
    if (!kind) throw Platform::InvalidOperation("");
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    // Without a configured namespace the full name is written as it is; cutting
    // every "." would give names that never read back.
    entry["Name"] = _componentsNamespace.empty() ? kind->FullName : RemoveAll(kind->FullName, _componentsNamespace + ".");
    // Begins as JSON null. Read accepts nothing but an object under "Component", so the kind's
    // Write has to leave one here.
    nlohmann::ordered_json members;
    kind->Write(*binding.Component, members);
    entry["Component"] = std::move(members);
    return entry;
}

std::optional<ComponentBinding> ComponentBindingJsonConverter::Read(const nlohmann::ordered_json& entry) const {
    if (!entry.is_object()) throw Platform::FormatError(std::string("A component entry should be an object, not ") + entry.type_name());
    std::string name;
    // A missing or null "Name" is treated as an empty name and goes through the same lookup, while
    // any other non-text value throws.
    if (const auto it = entry.find("Name"); it != entry.end() && !it->is_null()) {
        if (!it->is_string()) throw Platform::FormatError(std::string("'Name' should be a text, not ") + it->type_name());
        name = it->get<std::string>();
    }
    const std::string fullName = _componentsNamespace.empty() ? name : _componentsNamespace + "." + name;
    const PersistentComponentKindInfo* kind = FindByName(fullName);
    // An unknown kind costs only its own entry. This comes before "Component" is examined, so such
    // an entry is dropped whatever it contains.
    if (!kind) {
        Logging::TypeTaggedLogger<ComponentBindingJsonConverter>::SelfLog("Cannot find component type " + fullName + ". Removing it");
        return std::nullopt;
    }
    // The new component starts with its defaults, which is what members the kind cannot read fall
    // back to.
    std::shared_ptr<PersistentComponent> component = kind->Create();
    const auto token = entry.find("Component");
    if (token == entry.end()) throw Platform::InvalidOperation("Component token not found");
    if (!token->is_object())
        throw Platform::FormatError("'Component' of " + name + " should be an object, not " + token->type_name());
    // A bad value costs that value only: it is repaired or left at its
    // default, with a warning, and the rest of the save loads.
    JsonReadIssues issues;
    kind->Read(*token, *component, issues);
    for (const auto& message : issues.Messages)
        Logging::TypeTaggedLogger<ComponentBindingJsonConverter>::SelfLogWarning("Saved component " + fullName + ": " + message);
    // Name is left empty; Write does not need it, as it takes the name from the component's type.
    return ComponentBinding{{}, std::move(component)};
}

const PersistentComponentKindInfo* ComponentBindingJsonConverter::FindByName(const std::string& fullName) const {
    // Registries are asked in order and the first match wins; null ones are skipped.
    for (const auto& registry : _lookup)
        if (const auto* kind = registry ? registry->FindByName(fullName) : nullptr) return kind;
    return nullptr;
}

const PersistentComponentKindInfo* ComponentBindingJsonConverter::FindByType(std::type_index type) const {
    // Same order as FindByName, so an earlier registry takes precedence here too.
    for (const auto& registry : _lookup)
        if (const auto* kind = registry ? registry->FindByType(type) : nullptr) return kind;
    return nullptr;
}

} // namespace Brackwell::Utils::Persistence
