/*
 * Registers the component under its content name and ties its two ids to content keys. Each key
 * has its own kind rule, so a template id and a type id can't stand in for each other.
 */
#include "world/characters/CharacterIdsProvider.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/IdKindRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Component, CharacterIdsProvider, "CharacterIdsProvider");

template <class V>
void CharacterIdsProvider::Fields(V& v) {
    v.Field("Id", _id, Platform::FieldRule::OfKind(CharacterId::KindName))
        .Field("TypeId", _typeId, Platform::FieldRule::OfKind(CharacterTypeId::KindName));
}

DOCKMERE_FIELDS(CharacterIdsProvider);

} // namespace Brackwell::Dockmere::Gameplay::Characters
