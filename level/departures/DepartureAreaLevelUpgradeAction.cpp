/*
 * Plays the level-up cut-scene as one coroutine: an optional plane step, the board step, then the
 * unlocker refresh. It reads the level from the upgrades, so the purchase must already be stored
 * when it starts. The steps share one movement block, and each has its own scope whose guard
 * switches that step's camera off on leaving.
 */
#include "level/departures/DepartureAreaLevelUpgradeAction.hpp"

#include <utility>

#include "foundation/camera/CameraBrainExtension.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/tasks/Waits.hpp"

namespace Brackwell::Dockmere::Level::Departures {

namespace {

namespace BrainExtension = ::Brackwell::Cameras::CameraBrainExtension;

// Switches a cut-scene camera off on every way out of its step.
struct CameraOffOnExit {
    Platform::Handle<DepartureAreaVirtualCameras> Cameras;
    DepartureAreaVirtualCameraKind Kind;
    // Cleared once a step has switched its camera off itself, which makes the destructor do
    // nothing.
    bool Armed = true;
    ~CameraOffOnExit() {
        if (!Armed) return;
        if (auto* cameras = Cameras.Get()) cameras->SetCameraActive(Kind, false);
    }
};

void SetCameraActive(const Platform::Handle<DepartureAreaVirtualCameras>& cameras, DepartureAreaVirtualCameraKind kind, bool on) {
    if (auto* c = cameras.Get()) c->SetCameraActive(kind, on);
}

// Compares the skin of the level before with that of the new one. If levels 0 to 2 share a skin
// and 3 starts the next, level 3 gives true and level 2 false. Level 0 has no level before it, so
// it gives false without a lookup at -1.
bool StartsNewSkin(const DepartureAreaUpgrades& upgrades, int areaLevel) {
    return areaLevel > 0 && upgrades.CalcAircraftSkinIndex(areaLevel - 1) != upgrades.CalcAircraftSkinIndex(areaLevel);
}

Platform::Task<> WaitForBlendAsync(Platform::Handle<Platform::CameraBrain> brain, Platform::CancellationToken ct) {
    // Without a camera brain there is no blend to wait for and the step goes on at once.
    if (auto* b = brain.Get()) co_await BrainExtension::WaitForBlendCompletionAsync(*b, ct, true);
}

} // namespace

DepartureAreaLevelUpgradeAction::DepartureAreaLevelUpgradeAction(Parts parts) : _parts(std::move(parts)) {
    if (!_parts.BoardingPresenter) throw Platform::ArgumentNull("boardingPresenter");
    if (!_parts.LevelService) throw Platform::ArgumentNull("levelService");
    if (!_parts.LevelPresenter) throw Platform::ArgumentNull("levelPresenter");
    if (!_parts.MotionInputBlockService) throw Platform::ArgumentNull("motionInputBlockService");
    if (!_parts.Upgrades) throw Platform::ArgumentNull("upgrades");
}

// The parts are passed by value and Run is static, so the running coroutine keeps its own copies
// and does not need this object to stay alive.
Platform::Task<> DepartureAreaLevelUpgradeAction::RunAsync(Platform::CancellationToken ct) const { return Run(_parts, std::move(ct)); }

Platform::Task<> DepartureAreaLevelUpgradeAction::Run(Parts parts, Platform::CancellationToken ct) {
    using Kind = DepartureAreaVirtualCameraKind;
    Platform::Disposable block = parts.MotionInputBlockService->CreateBlock();
    const int level = parts.Upgrades->GetLevelProp(Configs::DepartureAreaUpgradeKind::AreaLevel).Value();
    if (StartsNewSkin(*parts.Upgrades, level)) {
        CameraOffOnExit cameraOff{parts.VirtualCameras, Kind::AircraftUpgrade};
        SetCameraActive(parts.VirtualCameras, Kind::AircraftUpgrade, true);
        co_await WaitForBlendAsync(parts.CameraBrain, ct);
        if (auto* fx = parts.UpgradeFxSpawner.Get()) fx->Play();
        co_await Platform::Delay(SkinSwitchDelay, ct);
        // The skin changes 0.3 s into the effect and stays in view for another 1.7 s, so this step
        // lasts 2 s after the blend. The guard then drops the plane camera and the board camera
        // comes on with no wait between them.
        if (auto* skins = parts.SkinsView.Get()) skins->SetSkinActive(parts.Upgrades->CalcAircraftSkinIndex(level));
        co_await Platform::Delay(SkinShowDuration, ct);
    }
    {
        CameraOffOnExit cameraOff{parts.VirtualCameras, Kind::BoardingView};
        SetCameraActive(parts.VirtualCameras, Kind::BoardingView, true);
        co_await WaitForBlendAsync(parts.CameraBrain, ct);
        parts.LevelPresenter->Refresh();
        co_await parts.BoardingPresenter->RefreshAsync(ct);
        // The camera has to go off before the last wait, so that the wait covers the blend back.
        // The guard is disarmed because it would otherwise switch the camera off a second time
        // after that blend.
        cameraOff.Armed = false;
        SetCameraActive(parts.VirtualCameras, Kind::BoardingView, false);
        co_await WaitForBlendAsync(parts.CameraBrain, ct);
    }
    // Movement is still blocked while the unlockers refresh; the block is released after they
    // finish.
    co_await parts.LevelService->RefreshUnlockersAsync(ct);
    block.Dispose();
}

} // namespace Brackwell::Dockmere::Level::Departures
