// The camera-focus queue. Each request in turn takes a pooled virtual camera
// one priority above the primary camera, which makes the brain blend (or cut)
// to it; once the brain has arrived the request is focused. When it is
// finished the camera drops below the primary, the next request starts, and
// the camera goes back to the pool as soon as it is neither live nor part of
// the running blend. The per-frame work runs as routines that end with the
// brain's object or with Dispose.
#pragma once

#include <deque>
#include <memory>

#include "foundation/camera/BlendOverrideStorage.hpp"
#include "foundation/camera/CameraTargetingHandle.hpp"
#include "foundation/camera/ICameraTargetingService.hpp"
#include "foundation/camera/VirtualCamerasPool.hpp"
#include "platform/cameras/CameraBrain.hpp"
#include "platform/cameras/VirtualCamera.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "platform/tasks/Routine.hpp"

namespace Brackwell::Cameras {

class CameraTargetingService final : public ICameraTargetingService, public Platform::IDisposable {
public:
    CameraTargetingService(Platform::CameraBrain& brain, Platform::VirtualCamera& primaryCamera);
    DOCKMERE_INJECT(CameraTargetingService, Platform::Handle<Platform::CameraBrain>,
                    Platform::Handle<Platform::VirtualCamera>)
    // The scene's brain and primary camera as a scene installer passes them;
    // ArgumentNull when either no longer exists.
    CameraTargetingService(Platform::Handle<Platform::CameraBrain> brain,
                           Platform::Handle<Platform::VirtualCamera> primaryCamera);
    ~CameraTargetingService() override;
    CameraTargetingService(const CameraTargetingService&) = delete;
    CameraTargetingService& operator=(const CameraTargetingService&) = delete;

    [[nodiscard]] std::unique_ptr<ICameraTargetingHandle> Enqueue(Platform::Transform& transform) override;
    [[nodiscard]] std::unique_ptr<ICameraTargetingHandle> Enqueue(Platform::Transform& transform,
                                                                 const CameraTargetingOverrides& overrides) override;

    // Installs the request overrides as the brain's blend hook.
    void Run();
    // Removes the blend hook and stops the routines; requests still queued are never served.
    void Dispose() override;

    std::size_t PendingCount() const { return _pendingHandles.size(); }
    bool IsServing() const { return _runningHandle != nullptr; }

private:
    std::unique_ptr<ICameraTargetingHandle> Add(std::shared_ptr<CameraTargetingHandle> handle);
    void StartTurn(std::shared_ptr<CameraTargetingHandle> handle);
    Platform::Routine Serve(std::shared_ptr<CameraTargetingHandle> handle,
                            Platform::Handle<Platform::VirtualCamera> camera);
    Platform::Routine Release(Platform::Handle<Platform::VirtualCamera> camera);
    bool HasArrived(const Platform::Handle<Platform::VirtualCamera>& camera) const;
    bool IsStillShown(const Platform::Handle<Platform::VirtualCamera>& camera) const;

    std::deque<std::shared_ptr<CameraTargetingHandle>> _pendingHandles;
    std::shared_ptr<CameraTargetingHandle> _runningHandle;
    BlendOverrideStorage _blendOverrideStorage;
    VirtualCamerasPool _virtualCamerasPool;
    Platform::Handle<Platform::CameraBrain> _brain;
    Platform::Handle<Platform::VirtualCamera> _primaryCamera;
    std::unique_ptr<Platform::CancellationTokenSource> _lifetime;
    Platform::Disposable _blendHook;
};

} // namespace Brackwell::Cameras
