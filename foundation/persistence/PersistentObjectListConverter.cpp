/*
 * Builds the array by pairing each object's id with what the binding list converter writes for its
 * components. The same ShouldWrite test that decides whether an object gets an entry runs over its
 * bindings here first.
 */
#include "foundation/persistence/PersistentObjectListConverter.hpp"

#include <algorithm>

#include "foundation/persistence/PersistenceIdJsonConverter.hpp"

namespace Brackwell::Utils::Persistence {

nlohmann::ordered_json PersistentObjectListConverter::Write(const std::vector<std::shared_ptr<PersistentObject>>& objects) const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& object : objects) {
        if (!object) continue;
        const auto& bindings = object->Bindings();
        // none_of is also true for an empty list, so an object without components is skipped too.
        if (std::none_of(bindings.begin(), bindings.end(), &ComponentBindingListJsonConverter::ShouldWrite)) continue;
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry["Id"] = PersistenceIdJsonConverter::Write(object->Id());
        entry["Components"] = _listConverter.Write(bindings);
        list.push_back(std::move(entry));
    }
    return list;
}

} // namespace Brackwell::Utils::Persistence
