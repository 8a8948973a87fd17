// Marks a departure area's tutorial flights as passed: the area's saved count
// becomes at least PassedCount, so running again after a restart raises
// nothing twice. The area must be in play.
// Content: DoOnQuestStateChanged's fields, "Id" ({"id": ...} the area's
// level-object id, required), "PassedCount" (at least 1, default 1).
#pragma once

#include <memory>

#include "level/level/ILevelService.hpp"
#include "platform/core/ComponentBase.hpp"
#include "progression/quests/DoOnQuestStateChanged.hpp"
#include "shell/settings/LevelObjectPersistenceId.hpp"

namespace Brackwell::Dockmere::Quests {

class UpgradePlaneLevelOnQuestStateChanged
    : public Platform::ComponentBase<UpgradePlaneLevelOnQuestStateChanged, DoOnQuestStateChanged> {
public:
    void Construct(Platform::Resolver& resolver) override;

    template <class V>
    void Fields(V& v);

protected:
    void OnQuestStateChanged() override;

private:
    std::shared_ptr<const Level::LevelObjectPersistenceId> _id;
    int _passedCount = 1;
    std::shared_ptr<Level::ILevelService> _levelService;
};

} // namespace Brackwell::Dockmere::Quests
