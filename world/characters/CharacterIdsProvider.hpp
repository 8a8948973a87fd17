// Sits on a character's root collider object and names the character: its
// template id and its type. Character trigger zones detect it.
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "shell/settings/CharacterId.hpp"
#include "world/characters/CharacterTypeId.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class CharacterIdsProvider : public Platform::ComponentBase<CharacterIdsProvider> {
public:
    CharacterIdsProvider() = default;
    CharacterIdsProvider(std::shared_ptr<const CharacterId> id, std::shared_ptr<const CharacterTypeId> typeId)
        : _id(std::move(id)), _typeId(std::move(typeId)) {}

    const std::shared_ptr<const CharacterId>& Id() const { return _id; }
    const std::shared_ptr<const CharacterTypeId>& TypeId() const { return _typeId; }

    // "Id" (a CharacterId), "TypeId" (a CharacterTypeId).
    template <class V>
    void Fields(V& v);

private:
    std::shared_ptr<const CharacterId> _id;
    std::shared_ptr<const CharacterTypeId> _typeId;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
