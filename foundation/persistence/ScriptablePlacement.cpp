/*
 * Registers the placement asset under its type name and ties its one field to the JSON key.
 * CheckFields then refuses empty text, reporting the failure under that field's own path.
 */
#include "foundation/persistence/ScriptablePlacement.hpp"

#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Utils::Persistence {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, ScriptablePlacement, "ScriptablePlacement");

template <class V>
void ScriptablePlacement::Fields(V& v) {
    v.Required("Placement", _placement);
}

void ScriptablePlacement::CheckFields(Platform::FieldReader& reader) const {
    if (_placement.empty()) reader.Fail(reader.FieldPath("Placement"), "is empty");
}

DOCKMERE_FIELDS(ScriptablePlacement);

} // namespace Brackwell::Utils::Persistence
