// A saved object's "Components" array. Reading drops the entries of unknown
// kinds and keeps the rest in file order; writing leaves out the components
// that decline saving.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/persistence/ComponentBindingJsonConverter.hpp"

namespace Brackwell::Utils::Persistence {

class ComponentBindingListJsonConverter {
public:
    explicit ComponentBindingListJsonConverter(const ComponentBindingJsonConverter& bindingConverter)
        : _bindingConverter(bindingConverter) {}

    // Whether the component is to be written: it does not implement
    // IShouldSerialize, or it does and says yes.
    static bool ShouldWrite(const ComponentBinding& binding);

    nlohmann::ordered_json Write(const std::vector<ComponentBinding>& bindings) const;
    std::vector<ComponentBinding> Read(const nlohmann::ordered_json& list) const;

private:
    const ComponentBindingJsonConverter& _bindingConverter;
};

} // namespace Brackwell::Utils::Persistence
