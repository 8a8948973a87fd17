// Switches a departure area's quest-held objects: its gate-open zone, its
// assistant and its plane-upgrade spot. The area must be in play.
// Content: DoOnQuestStateChanged's fields, "Id" ({"id": ...} the area's
// level-object id, required), "GateOpenZone", "Assistant", "PlaneUpgrade" (bools).
#pragma once

#include <memory>

#include "level/level/ILevelService.hpp"
#include "platform/core/ComponentBase.hpp"
#include "progression/quests/DoOnQuestStateChanged.hpp"
#include "progression/quests/QuestDepartureAreaProvider.hpp"
#include "shell/settings/LevelObjectPersistenceId.hpp"

namespace Brackwell::Dockmere::Quests {

// The quest provider inside the registered departure area with the id;
// throws ArgumentOutOfRange ("id", name, "Not found") when the area is not in
// play or carries no provider.
QuestDepartureAreaProvider& FindQuestDepartureAreaProvider(Level::ILevelService& levelService,
                                                           const std::shared_ptr<const Level::LevelObjectPersistenceId>& id);

class SetDepartureAreaObjectsActiveOnQuestStateChange
    : public Platform::ComponentBase<SetDepartureAreaObjectsActiveOnQuestStateChange, DoOnQuestStateChanged> {
public:
    void Construct(Platform::Resolver& resolver) override;

    template <class V>
    void Fields(V& v);

protected:
    void OnQuestStateChanged() override;

private:
    std::shared_ptr<const Level::LevelObjectPersistenceId> _id;
    bool _gateOpenZone = false;
    bool _assistant = false;
    bool _planeUpgrade = false;
    std::shared_ptr<Level::ILevelService> _levelService;
};

} // namespace Brackwell::Dockmere::Quests
