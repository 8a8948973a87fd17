// Joins a game id kind (a ScriptableId, compared and saved by GUID) with the
// content files' id asset (a name and a kind), so data files can name ids by
// name and the game still matches them by GUID.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "foundation/persistence/ScriptableId.hpp"
#include "platform/scene_io/IdAsset.hpp"

namespace Brackwell::Dockmere::Configs {

template <class TId>
    requires std::is_base_of_v<::Brackwell::Utils::Persistence::ScriptableId, TId>
class GameIdAsset : public TId, public Platform::IdAsset {
public:
    GameIdAsset(std::string name, std::string kind, Platform::Guid guid)
        : Platform::IdAsset(std::move(name), std::move(kind), guid) {
        this->SetGuid(guid);
    }
};

} // namespace Brackwell::Dockmere::Configs
