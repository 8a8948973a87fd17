/*
 * Registers the id provider under its content name and reads its one required field, "Id", with a
 * rule that ties it to the UnlockerPersistenceId kind.
 */
#include "level/unlockers/UnlockerPersistenceIdProvider.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, UnlockerPersistenceIdProvider, "UnlockerPersistenceIdProvider");

template <class V>
void UnlockerPersistenceIdProvider::Fields(V& v) {
    v.Required("Id", _id, Platform::FieldRule::OfKind(UnlockerPersistenceId::KindName));
}

DOCKMERE_FIELDS(UnlockerPersistenceIdProvider);

} // namespace Brackwell::Dockmere::Level
