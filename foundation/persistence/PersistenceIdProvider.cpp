#include "foundation/persistence/PersistenceIdProvider.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/IdAsset.hpp"

namespace Brackwell::Utils::Persistence {

DOCKMERE_REGISTER(Component, PersistenceIdProvider, "PersistenceIdProvider");

void PersistenceIdProvider::ReadFields(Platform::FieldReader& reader) {
    // Read as any id asset first: the persistence kinds are declared by the
    // layers above, and only they know their content names.
    std::shared_ptr<const Platform::IdAsset> asset;
    reader.Required("_id", asset);
    _id = std::dynamic_pointer_cast<const PersistenceId>(asset);
    if (!_id) {
        reader.Fail(reader.FieldPath("_id"), "id '" + asset->Name() + "' is a " + asset->Kind() +
                                                 ", which names no saved object");
    }
}

} // namespace Brackwell::Utils::Persistence
