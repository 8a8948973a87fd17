/*
 * Passes animation calls on to another component, looked up anew through Target() at each call, so
 * losing that component shows as an exception at the next call.
 */
#include "world/characters/CharacterAnimationsProxy.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Component, CharacterAnimationsProxy, "CharacterAnimationsProxy");

template <class V>
void CharacterAnimationsProxy::Fields(V& v) {
    v.Required("Animations", _animations);
}

DOCKMERE_FIELDS(CharacterAnimationsProxy);

CharacterAnimationsBase& CharacterAnimationsProxy::Target() const {
    auto* animations = _animations.Get();
    // A proxy that refers to itself would otherwise call itself without end.
    if (!animations || animations == this) throw Platform::InvalidOperation("CharacterAnimationsProxy has no animations to forward to");
    return *animations;
}

} // namespace Brackwell::Dockmere::Gameplay::Characters
