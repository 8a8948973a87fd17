#include "foundation/persistence/ScriptablePlacement.hpp"

#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Utils::Persistence {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, ScriptablePlacement, "ScriptablePlacement");

void ScriptablePlacement::ReadFields(Platform::FieldReader& reader) {
    reader.Required("_placement", _placement);
    if (_placement.empty()) reader.Fail(reader.FieldPath("_placement"), "is empty");
}

} // namespace Brackwell::Utils::Persistence
