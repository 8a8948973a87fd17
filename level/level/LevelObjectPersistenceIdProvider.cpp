/*
 * Registers the id provider under its content name and reads its id through a field that the
 * content must supply.
 */
#include "level/level/LevelObjectPersistenceIdProvider.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, LevelObjectPersistenceIdProvider, "LevelObjectPersistenceIdProvider");

template <class V>
void LevelObjectPersistenceIdProvider::Fields(V& v) {
    v.Required("Id", _id);
}

DOCKMERE_FIELDS(LevelObjectPersistenceIdProvider);

} // namespace Brackwell::Dockmere::Level
