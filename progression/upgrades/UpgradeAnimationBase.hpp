// What a world upgrade spot plays when a level is bought; each upgraded
// thing brings its own. The text toast shows the upgrade's text 5 units
// above the component.
// Content: "UpgradeText" (text).
#pragma once

#include <string>

#include "platform/tasks/Task.hpp"
#include "progression/upgrades/UpgradeBlackboard.hpp"
#include "world/objects/WorldObjectComponentBase.hpp"

namespace Brackwell::Brinewisp::Upgrades {

class UpgradeAnimationBase : public Dockmere::Gameplay::World::WorldObjectComponentBase<UpgradeBlackboard> {
public:
    static constexpr float ToastHeight = 5;

    virtual Platform::Task<> ShowAsync() = 0;
    // Nothing without the toasts service.
    void ShowUpgradeTextToast();

    template <class V>
    void Fields(V& v) {
        v.Field("UpgradeText", _upgradeText);
    }

private:
    std::string _upgradeText;
};

} // namespace Brackwell::Brinewisp::Upgrades
