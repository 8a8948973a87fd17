// What the fishing boat's parts share once the weapon service has started
// it: its saved object, its "Configs.json" entry (none when the file has no
// usable entry) and the services its skin change and steering use.
#pragma once

#include <memory>
#include <optional>

#include "foundation/camera/ICameraTargetingService.hpp"
#include "foundation/persistence/PersistentObject.hpp"
#include "shell/effects/VfxService.hpp"
#include "shell/input/IMotionInputBlockService.hpp"
#include "shell/persistence/UpgradePersistentComponent.hpp"
#include "world/boat/WeaponConfig.hpp"

namespace Brackwell::Dockmere::Boat {

struct WeaponBoatBlackboard {
    std::shared_ptr<Utils::Persistence::PersistentObject> Persistence;
    std::optional<WeaponConfig> Config;
    std::shared_ptr<Cameras::ICameraTargetingService> CameraTargetingService;
    std::shared_ptr<Input::IMotionInputBlockService> PlayerInputService;
    std::shared_ptr<Brinewisp::Vfx::VfxService> VfxService;

    // The boat's saved level (the component is added at 0 when missing);
    // its world upgrade spot raises it.
    std::shared_ptr<Persistence::UpgradePersistentComponent> GetUpgradeLevelProp() const {
        return Persistence->GetOrAdd<Persistence::UpgradePersistentComponent>();
    }
    // The record of the current level (the last past the end), null without levels.
    const WeaponUpgradeLevelConfig* GetUpgradeConfig() const {
        if (!Config) return nullptr;
        return Config->Upgrade.LevelAt(GetUpgradeLevelProp()->Value());
    }
};

} // namespace Brackwell::Dockmere::Boat
