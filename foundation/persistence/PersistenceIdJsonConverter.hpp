// A saved object's id in the file: its text, or null for an object without one.
#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "foundation/persistence/PersistenceId.hpp"

namespace Brackwell::Utils::Persistence {

class PersistenceIdJsonConverter {
public:
    static nlohmann::ordered_json Write(const std::shared_ptr<const PersistenceId>& id);
    // Null gives no id; anything but a text or null throws FormatError.
    static std::shared_ptr<const PersistenceId> Read(const nlohmann::ordered_json& token);
};

} // namespace Brackwell::Utils::Persistence
