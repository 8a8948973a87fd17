// Starts the fishing boat: its saved object (by the boat's id, shared with
// its world upgrade spot), its "Configs.json" entry and the services its
// parts use go into its blackboard, then the boat is initialised and run.
// A boat whose entry is missing, ill-shaped or has no levels stays inert
// (nobody can board it, nothing is caught) and the reason is logged; the
// start-up goes on.
#pragma once

#include <memory>

#include "foundation/camera/ICameraTargetingService.hpp"
#include "foundation/configs/RemoteConfigsService.hpp"
#include "foundation/persistence/IPersistenceService.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "shell/effects/VfxService.hpp"
#include "shell/input/IMotionInputBlockService.hpp"
#include "world/boat/IWeaponService.hpp"
#include "world/boat/WeaponBoatBlackboard.hpp"
#include "world/boat/WeaponServiceArgs.hpp"

namespace Brackwell::Dockmere::Boat {

class WeaponService : public IWeaponService {
public:
    DOCKMERE_INJECT(WeaponService, WeaponServiceArgs, std::shared_ptr<Input::IMotionInputBlockService>,
                    std::shared_ptr<Cameras::ICameraTargetingService>, std::shared_ptr<Utils::Persistence::IPersistenceService>,
                    std::shared_ptr<Utils::Configs::RemoteConfigsService>, std::shared_ptr<Brinewisp::Vfx::VfxService>)
    WeaponService(WeaponServiceArgs args, std::shared_ptr<Input::IMotionInputBlockService> motionInputBlock,
                  std::shared_ptr<Cameras::ICameraTargetingService> cameraTargeting,
                  std::shared_ptr<Utils::Persistence::IPersistenceService> persistence,
                  std::shared_ptr<Utils::Configs::RemoteConfigsService> configs,
                  std::shared_ptr<Brinewisp::Vfx::VfxService> vfx);

    void Init() override;

    // Null before Init and for an inert boat.
    const std::shared_ptr<WeaponBoatBlackboard>& Blackboard() const { return _blackboard; }

private:
    WeaponServiceArgs _args;
    std::shared_ptr<Input::IMotionInputBlockService> _motionInputBlock;
    std::shared_ptr<Cameras::ICameraTargetingService> _cameraTargeting;
    std::shared_ptr<Utils::Persistence::IPersistenceService> _persistence;
    std::shared_ptr<Utils::Configs::RemoteConfigsService> _configs;
    std::shared_ptr<Brinewisp::Vfx::VfxService> _vfx;
    std::shared_ptr<WeaponBoatBlackboard> _blackboard;
};

} // namespace Brackwell::Dockmere::Boat
