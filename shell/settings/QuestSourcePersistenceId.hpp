// The id of one quest source (one chain of quest containers): the saved
// object with this id holds the chain's progress. Declared with the game's
// other id kinds so that every layer that reads the content's id files knows
// the kind.
#pragma once

#include <memory>
#include <string>

#include "foundation/persistence/PersistenceId.hpp"
#include "shell/settings/GameIdAsset.hpp"

namespace Brackwell::Quests {

class QuestSourcePersistenceId : public Dockmere::Configs::GameIdAsset<::Brackwell::Utils::Persistence::PersistenceId> {
public:
    QuestSourcePersistenceId(std::string name, std::string kind, Platform::Guid guid)
        : GameIdAsset(std::move(name), std::move(kind), guid) {}

    static constexpr const char* KindName = "QuestSourcePersistenceId";
    static std::shared_ptr<QuestSourcePersistenceId> Create(std::string name, const Platform::Guid& guid) {
        return std::make_shared<QuestSourcePersistenceId>(std::move(name), KindName, guid);
    }
};

} // namespace Brackwell::Quests
