// Shows or hides the player-upgrade station.
// Content: DoOnQuestStateChanged's fields, "SetActive", "Animated" (bools).
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "progression/quests/DoOnQuestStateChanged.hpp"
#include "progression/upgrades/GameplayUpgradesPresenter.hpp"

namespace Brackwell::Dockmere::Quests {

// The component can sit in a scene without a station as long as its quest change does not come
// there.
class SetGameplayUpgradesActiveOnQuestStateChanged
    : public Platform::ComponentBase<SetGameplayUpgradesActiveOnQuestStateChanged, DoOnQuestStateChanged> {
public:
    void Construct(Platform::Resolver& resolver) override;

    template <class V>
    void Fields(V& v);

protected:
    void OnQuestStateChanged() override;

private:
    // Left at their defaults, the two flags make a change hide the station without animation.
    bool _setActive = false;
    bool _animated = false;
    // Null when no presenter is bound, so check it before use.
    std::shared_ptr<Progression::GameplayUpgradesPresenter> _presenter;
};

} // namespace Brackwell::Dockmere::Quests
