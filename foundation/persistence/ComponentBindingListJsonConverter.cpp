/*
 * Applies the single-entry converter across a whole "Components" array. Writing first asks each
 * component whether it wants to be saved, and reading collects the entries that produced a
 * binding.
 */
#include "foundation/persistence/ComponentBindingListJsonConverter.hpp"

#include "foundation/persistence/IShouldSerialize.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Utils::Persistence {

bool ComponentBindingListJsonConverter::ShouldWrite(const ComponentBinding& binding) {
    // The cast gives null for a null component too, so such a binding counts as writable and the
    // entry converter then throws on it.
    const auto* optional = dynamic_cast<const IShouldSerialize*>(binding.Component.get());
    return !optional || optional->ShouldSerialize();
}

nlohmann::ordered_json ComponentBindingListJsonConverter::Write(const std::vector<ComponentBinding>& bindings) const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& binding : bindings)
        if (ShouldWrite(binding)) list.push_back(_bindingConverter.Write(binding));
    return list;
}

std::vector<ComponentBinding> ComponentBindingListJsonConverter::Read(const nlohmann::ordered_json& list) const {
    std::vector<ComponentBinding> bindings;
    // A null value means no components and is not an error.
    if (list.is_null()) return bindings;
    if (!list.is_array()) throw Platform::FormatError(std::string("'Components' should be an array, not ") + list.type_name());
    bindings.reserve(list.size());
    // Only entries that come back empty are skipped; an exception from a malformed entry ends the
    // read of the whole list.
    for (const auto& entry : list)
        if (auto binding = _bindingConverter.Read(entry)) bindings.push_back(std::move(*binding));
    return bindings;
}

} // namespace Brackwell::Utils::Persistence
