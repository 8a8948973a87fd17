// One kind of equipment handed out at equipment points (the vest): the key
// of the equipment pool. Declared with the game's other id kinds so that every
// layer that reads the content's id files knows the kind.
#pragma once

#include <memory>
#include <string>

#include "foundation/persistence/ScriptableId.hpp"
#include "shell/settings/GameIdAsset.hpp"

namespace Brackwell::Dockmere::Gameplay::Env {

class EquipmentId : public Configs::GameIdAsset<::Brackwell::Utils::Persistence::ScriptableId> {
public:
    EquipmentId(std::string name, std::string kind, Platform::Guid guid)
        : Configs::GameIdAsset<::Brackwell::Utils::Persistence::ScriptableId>(std::move(name), std::move(kind), guid) {}

    static constexpr const char* KindName = "EquipmentId";
    // An id made in code (tests, tools) as the content loader would make it.
    static std::shared_ptr<EquipmentId> Create(std::string name, const Platform::Guid& guid) {
        return std::make_shared<EquipmentId>(std::move(name), KindName, guid);
    }
};

using EquipmentIdRef = std::shared_ptr<const EquipmentId>;

} // namespace Brackwell::Dockmere::Gameplay::Env
