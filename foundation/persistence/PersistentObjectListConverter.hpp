// The top-level array of the file: one {"Id", "Components"} entry per saved
// object that has something to write, in list order.
#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/persistence/ComponentBindingListJsonConverter.hpp"
#include "foundation/persistence/PersistentObject.hpp"

namespace Brackwell::Utils::Persistence {

class PersistentObjectListConverter {
public:
    explicit PersistentObjectListConverter(const ComponentBindingListJsonConverter& listConverter)
        : _listConverter(listConverter) {}

    nlohmann::ordered_json Write(const std::vector<std::shared_ptr<PersistentObject>>& objects) const;

private:
    const ComponentBindingListJsonConverter& _listConverter;
};

} // namespace Brackwell::Utils::Persistence
