// Shows or hides the unlock spots: every registered unlocker's spot is set to
// Active, except the listed ones, which get the opposite. A spot shows only
// while its unlocker still waits to be opened.
// Content: DoOnQuestStateChanged's fields, "Active" (bool), "Except"
// ([{"id": ...}] unlocker ids).
#pragma once

#include <memory>
#include <vector>

#include "level/level/ILevelService.hpp"
#include "platform/core/ComponentBase.hpp"
#include "progression/quests/DoOnQuestStateChanged.hpp"
#include "shell/settings/UnlockerPersistenceId.hpp"

namespace Brackwell::Dockmere::Quests {

class SetUnlocksActiveOnQuestStateChanged
    : public Platform::ComponentBase<SetUnlocksActiveOnQuestStateChanged, DoOnQuestStateChanged> {
public:
    void Construct(Platform::Resolver& resolver) override;

    template <class V>
    void Fields(V& v);

protected:
    void OnQuestStateChanged() override;

private:
    bool _active = false;
    std::vector<std::shared_ptr<const Level::UnlockerPersistenceId>> _except;
    std::shared_ptr<Level::ILevelService> _levelService;
};

} // namespace Brackwell::Dockmere::Quests
