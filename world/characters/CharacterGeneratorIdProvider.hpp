// Names a character generator: its config is found under this id.
// Content: "Id" (a CharacterGeneratorId).
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "shell/settings/CharacterGeneratorId.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class CharacterGeneratorIdProvider : public Platform::ComponentBase<CharacterGeneratorIdProvider> {
public:
    const std::shared_ptr<const CharacterGeneratorId>& Id() const { return _id; }

    template <class V>
    void Fields(V& v);

private:
    std::shared_ptr<const CharacterGeneratorId> _id;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
