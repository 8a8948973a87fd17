#include "world/characters/CharacterIdsProvider.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/IdKindRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Component, CharacterIdsProvider, "CharacterIdsProvider");
DOCKMERE_REGISTER(IdKind, CharacterTypeId, CharacterTypeId::KindName);

void CharacterIdsProvider::ReadFields(Platform::FieldReader& reader) {
    reader.Field("Id", _id, Platform::FieldRule::OfKind(CharacterId::KindName))
        .Field("TypeId", _typeId, Platform::FieldRule::OfKind(CharacterTypeId::KindName));
}

} // namespace Brackwell::Dockmere::Gameplay::Characters
