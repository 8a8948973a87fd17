// The cut-scene after a departure area's level was bought, all under one
// movement block. On a level that starts a new plane skin (every third) the
// plane camera comes in, the upgrade effect plays, the new plane shows after
// 0.3 s and the camera leaves 1.7 s later. Then the board camera comes in,
// the level sign and the board show the new level, the camera leaves, and
// the level's unlockers are refreshed so those waiting for this level open.
// Whatever ends the cut-scene (its end, an error, a cancellation) switches
// its cameras off and releases the block.
#pragma once

#include <memory>

#include "level/departures/AircraftSkinsView.hpp"
#include "level/departures/DepartureAreaBoardingPresenter.hpp"
#include "level/departures/DepartureAreaLevelPresenter.hpp"
#include "level/departures/DepartureAreaUpgrades.hpp"
#include "level/departures/DepartureAreaVirtualCameras.hpp"
#include "level/level/ILevelService.hpp"
#include "platform/cameras/CameraBrain.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Handle.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/effects/OneShotFxSpawner.hpp"
#include "shell/input/IMotionInputBlockService.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaLevelUpgradeAction {
public:
    static constexpr double SkinSwitchDelay = 0.3;
    static constexpr double SkinShowDuration = 1.7;

    struct Parts {
        Platform::Handle<AircraftSkinsView> SkinsView;
        Platform::Handle<Brinewisp::Vfx::OneShotFxSpawner> UpgradeFxSpawner;
        Platform::Handle<Platform::CameraBrain> CameraBrain;
        std::shared_ptr<DepartureAreaBoardingPresenter> BoardingPresenter;
        std::shared_ptr<ILevelService> LevelService;
        std::shared_ptr<DepartureAreaLevelPresenter> LevelPresenter;
        std::shared_ptr<Input::IMotionInputBlockService> MotionInputBlockService;
        Platform::Handle<DepartureAreaVirtualCameras> VirtualCameras;
        std::shared_ptr<DepartureAreaUpgrades> Upgrades;
    };

    // ArgumentNull for a missing service; the scene parts may be absent
    // (their steps are skipped).
    explicit DepartureAreaLevelUpgradeAction(Parts parts);

    Platform::Task<> RunAsync(Platform::CancellationToken ct) const;

private:
    static Platform::Task<> Run(Parts parts, Platform::CancellationToken ct);

    Parts _parts;
};

} // namespace Brackwell::Dockmere::Level::Departures
