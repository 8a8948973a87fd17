/*
 * Answers a speed query by following the wired character handle to that character's config and
 * reading the speed there; nothing is cached, so a broken link shows up as a throw on the call
 * itself.
 */
#include "world/customers/CustomerMoveSpeedProvider.hpp"

#include <memory>

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/settings/CustomerConfig.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Component, CustomerMoveSpeedProvider, "CustomerMoveSpeedProvider");

template <class V>
void CustomerMoveSpeedProvider::Fields(V& v) {
    v.Required("Character", _character);
}

DOCKMERE_FIELDS(CustomerMoveSpeedProvider);

float CustomerMoveSpeedProvider::GetMoveSpeed() const {
    const CharacterBase* character = _character.Get();
    if (!character) throw Platform::InvalidOperation("The passenger's speed provider has no character");
    // The character exposes its config as a more general type, so the cast is what tells a
    // passenger's config from another kind. A null config also casts to null and ends in the same
    // throw.
    const auto* config = dynamic_cast<const Configs::CustomerConfig*>(character->Config().get());
    if (!config) throw Platform::InvalidOperation("The passenger " + GetGameObject().Name() + " has no CustomerConfig");
    return config->Speed();
}

} // namespace Brackwell::Dockmere::Gameplay::Characters
