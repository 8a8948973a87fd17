/*
 * Registers the component under its content name and reads its single field, an id limited to the
 * generator id kind, so another kind of id doesn't fit there.
 */
#include "world/characters/CharacterGeneratorIdProvider.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Component, CharacterGeneratorIdProvider, "CharacterGeneratorIdProvider");

template <class V>
void CharacterGeneratorIdProvider::Fields(V& v) {
    v.Field("Id", _id, Platform::FieldRule::OfKind(CharacterGeneratorId::KindName));
}

DOCKMERE_FIELDS(CharacterGeneratorIdProvider);

} // namespace Brackwell::Dockmere::Gameplay::Characters
