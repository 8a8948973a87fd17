/*
 * Filters zone entry by character type: Trigger calls ShouldPassObject for an entering collider's
 * character, and the answer comes from the list filled through Fields.
 */
#include "world/triggers/TypeIdCharacterTriggerFilter.hpp"

#include <algorithm>

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Gameplay::Triggers {

DOCKMERE_REGISTER(Component, TypeIdCharacterTriggerFilter, "TypeIdCharacterTriggerFilter");

bool TypeIdCharacterTriggerFilter::ShouldPassObject(Characters::CharacterIdsProvider& obj) {
    const auto& type = obj.TypeId();
    // A character with no type set is refused before the list is consulted.
    if (!type) return false;
    // Null entries match nothing, and an empty list admits nobody.
    return std::any_of(_allowedCharacters.begin(), _allowedCharacters.end(),
                       [&](const auto& allowed) { return allowed && allowed->Equals(type.get()); });
}

template <class V>
void TypeIdCharacterTriggerFilter::Fields(V& v) {
    v.Field("AllowedCharacters", _allowedCharacters,
                 Platform::FieldRule::OfKind(Characters::CharacterTypeId::KindName));
}

DOCKMERE_FIELDS(TypeIdCharacterTriggerFilter);

} // namespace Brackwell::Dockmere::Gameplay::Triggers
