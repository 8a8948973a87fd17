/*
 * Turns an id into a JSON text and back, with JSON null and a null pointer standing for each other
 * in both directions.
 */
#include "foundation/persistence/PersistenceIdJsonConverter.hpp"

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Utils::Persistence {

nlohmann::ordered_json PersistenceIdJsonConverter::Write(const std::shared_ptr<const PersistenceId>& id) {
    if (!id) return nullptr;
    return id->ToString();
}

std::shared_ptr<const PersistenceId> PersistenceIdJsonConverter::Read(const nlohmann::ordered_json& token) {
    if (token.is_null()) return nullptr;
    if (!token.is_string()) throw Platform::FormatError(std::string("'Id' should be a text, not ") + token.type_name());
    // The type check above makes this reference valid; it avoids copying the text.
    return PersistenceId::CreateWithGuidString(token.get_ref<const std::string&>());
}

} // namespace Brackwell::Utils::Persistence
