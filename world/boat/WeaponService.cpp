/*
 * Starts the scene's boat in two stages: first it checks everything the boat needs, then it fills
 * a blackboard and hands it over. A failed check logs its reason and returns with the blackboard
 * still null, so callers of Blackboard() must allow for null after Init too. The saved object is
 * fetched or created only once the checks have passed.
 */
#include "world/boat/WeaponService.hpp"

#include <string>

#include "foundation/extensions/TypeTaggedLogger.hpp"
#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Dockmere::Boat {

using Logger = Utils::Logging::TypeTaggedLogger<WeaponService>;

WeaponService::WeaponService(WeaponServiceArgs args, std::shared_ptr<Input::IMotionInputBlockService> motionInputBlock,
                             std::shared_ptr<Cameras::ICameraTargetingService> cameraTargeting,
                             std::shared_ptr<Utils::Persistence::IPersistenceService> persistence,
                             std::shared_ptr<Utils::Configs::RemoteConfigsService> configs,
                             std::shared_ptr<Brinewisp::Vfx::VfxService> vfx)
    : _args(std::move(args)),
      _motionInputBlock(std::move(motionInputBlock)),
      _cameraTargeting(std::move(cameraTargeting)),
      _persistence(std::move(persistence)),
      _configs(std::move(configs)),
      _vfx(std::move(vfx)) {
    // Checks the members, as the parameters have been moved from. Init dereferences these two; the
    // other services are only passed on to the blackboard.
    if (!_persistence) throw Platform::ArgumentNull("persistence");
    if (!_configs) throw Platform::ArgumentNull("configs");
}

void WeaponService::Init() {
    WeaponBoatFlow* boat = _args.WeaponBoat.Get();
    if (!boat) {
        Logger::SelfLogError("The scene has no fishing boat to start");
        return;
    }
    const std::string name = boat->GetGameObject().Name();
    if (!boat->Id()) {
        Logger::SelfLogError("The fishing boat " + name + " has no id: it stays moored and catches nothing");
        return;
    }
    // Without levels the boat has no capacity, no skin level and nothing to
    // upgrade, so it is left as the scene shows it rather than half started.
    WeaponConfig config;
    // Stays empty while the entry is usable; a missing entry, one without levels and an ill-shaped
    // one all end in the single log below.
    std::string problem;
    // Only a FormatError becomes a logged problem; other exceptions leave Init.
    try {
        if (!_configs->TryGet(boat->ConfigId(), config)) {
            problem = "Configs.json has no entry '" + boat->ConfigId() + "'";
        } else if (config.Upgrade.Levels.empty()) {
            problem = "the Configs.json entry '" + boat->ConfigId() + "' has no levels";
        }
    } catch (const Platform::FormatError& e) {
        problem = e.what();
    }
    if (!problem.empty()) {
        Logger::SelfLogError("The fishing boat " + name + " stays moored and catches nothing: " + problem);
        return;
    }

    auto blackboard = std::make_shared<WeaponBoatBlackboard>();
    const std::shared_ptr<const Utils::Persistence::PersistenceId> savedId = boat->Id();
    blackboard->Persistence = Utils::Persistence::PersistenceServiceExtension::GetOrCreate(*_persistence, savedId);
    blackboard->Config = std::move(config);
    blackboard->CameraTargetingService = _cameraTargeting;
    blackboard->PlayerInputService = _motionInputBlock;
    blackboard->VfxService = _vfx;
    // Kept before the boat starts, so Blackboard() already answers while the boat's Init and Run
    // are executing. The local pointer is then moved away and must not be used again.
    _blackboard = blackboard;
    boat->Init(std::move(blackboard));
    // Run comes last, since the boat gets its blackboard in Init.
    boat->Run();
}

} // namespace Brackwell::Dockmere::Boat
