/*
 * Serves focus requests one at a time in the order they were enqueued. Each turn takes a camera
 * from the pool, waits until the brain shows it without blending, marks the request focused, waits
 * for it to finish, then lowers the camera's priority and starts the next turn. The camera returns
 * to the pool once the brain no longer shows it. Overrides reach the blends only after Run has
 * installed the hook.
 */
#include "foundation/camera/CameraTargetingService.hpp"

#include "foundation/camera/CameraTargetingHandleGuard.hpp"
#include "platform/core/ErrorGuard.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"

namespace Brackwell::Cameras {

using Platform::Handle;
using Platform::Routine;
using Platform::VirtualCamera;

namespace {
constexpr const char* Tag = "CameraTargetingService";

// Throws with the argument's name for a dead or empty handle, so the delegating constructor fails
// before any member is built.
template <class T>
T& Require(const Handle<T>& handle, const char* name) {
    T* target = handle.Get();
    if (!target) throw Platform::ArgumentNull(name);
    return *target;
}
} // namespace

// The lifetime is linked to the destroy token of the brain's object, so destroying that object
// cancels the routines' token even without Dispose.
CameraTargetingService::CameraTargetingService(Platform::CameraBrain& brain, VirtualCamera& primaryCamera)
    : _virtualCamerasPool(primaryCamera),
      _brain(brain),
      _primaryCamera(primaryCamera),
      _lifetime(Platform::CancellationTokenSource::CreateLinked({brain.GetGameObject().DestroyToken()})) {}

CameraTargetingService::CameraTargetingService(Handle<Platform::CameraBrain> brain, Handle<VirtualCamera> primaryCamera)
    : CameraTargetingService(Require(brain, "brain"), Require(primaryCamera, "primaryCamera")) {}

CameraTargetingService::~CameraTargetingService() { Dispose(); }

std::unique_ptr<ICameraTargetingHandle> CameraTargetingService::Enqueue(Platform::Transform& transform) {
    return Add(std::make_shared<CameraTargetingHandle>(transform, std::nullopt));
}

std::unique_ptr<ICameraTargetingHandle> CameraTargetingService::Enqueue(Platform::Transform& transform,
                                                                       const CameraTargetingOverrides& overrides) {
    return Add(std::make_shared<CameraTargetingHandle>(transform, overrides));
}

std::unique_ptr<ICameraTargetingHandle> CameraTargetingService::Add(std::shared_ptr<CameraTargetingHandle> handle) {
    if (_lifetime->IsDisposed()) throw Platform::ObjectDisposed("CameraTargetingService");
    // Takes its own share of the handle, which is moved away below. If starting the turn throws,
    // unwinding this guard finishes the request.
    auto guard = std::make_unique<CameraTargetingHandleGuard>(handle);
    if (_runningHandle) {
        _pendingHandles.push_back(std::move(handle));
    } else {
        // The turn starts inside Enqueue, so a request that finds the service idle raises its
        // started event before the caller holds the handle; such a caller can only learn of it
        // from IsProcessingStarted.
        StartTurn(std::move(handle));
    }
    return guard;
}

void CameraTargetingService::Run() {
    Platform::CameraBrain* brain = _brain.Get();
    if (!brain || _lifetime->IsDisposed()) return;
    // The hook captures this, so it must not outlive the service; Dispose removes it, and the
    // destructor calls Dispose.
    _blendHook = brain->InstallBlendHook(
        [this](const VirtualCamera* from, const VirtualCamera& to, const Platform::CameraBlendDefinition& fallback) {
            return _blendOverrideStorage.GetBlend(from, to, fallback);
        });
}

// Runs again from the destructor after an explicit call, so each step has to tolerate repetition.
void CameraTargetingService::Dispose() {
    _blendHook.Dispose();
    _lifetime->CancelThenDispose();
    // Guards share ownership of their handles, so callers can still use them; the dropped requests
    // are just not served.
    _pendingHandles.clear();
    _runningHandle.reset();
}

void CameraTargetingService::StartTurn(std::shared_ptr<CameraTargetingHandle> handle) {
    // Set before any listener runs, so a request enqueued from a started listener joins the queue
    // instead of opening a second turn.
    _runningHandle = handle;
    // A throwing listener must not leave the queue holding a request that never runs.
    Platform::ErrorGuard::Run(Tag, [&] { handle->StartProcessing(); });
    VirtualCamera& camera = _virtualCamerasPool.Pop(handle->Transform(), handle->Overrides() ? &*handle->Overrides() : nullptr);
    // Registered before the manual update, because that update can start the blend and ask the
    // hook for its settings.
    if (handle->Overrides()) _blendOverrideStorage.Register(camera, *handle->Overrides());
    if (Platform::CameraBrain* brain = _brain.Get()) brain->ManualUpdate();
    Platform::StartRoutine(_lifetime->Token(), Serve(std::move(handle), Handle<VirtualCamera>(camera)));
}

bool CameraTargetingService::HasArrived(const Handle<VirtualCamera>& camera) const {
    const Platform::CameraBrain* brain = _brain.Get();
    // Nothing is left to wait for once the brain or the camera is gone.
    if (!brain || !camera.IsAlive()) return true;
    // Both tests count: before the brain has switched, no blend may be running while another
    // camera is still active.
    return !brain->IsBlending() && brain->ActiveVirtualCamera() == camera.Get();
}

bool CameraTargetingService::IsStillShown(const Handle<VirtualCamera>& camera) const {
    const Platform::CameraBrain* brain = _brain.Get();
    VirtualCamera* cam = camera.Get();
    if (!brain || !cam) return false;
    if (brain->ActiveVirtualCamera() == cam) return true;
    // A camera being blended away from is no longer the active one but still shapes the picture.
    const Platform::CameraBlend* blend = brain->ActiveBlend();
    return blend && blend->Involves(*cam);
}

// The parameters are taken by value because the routine outlives the call that started it.
Routine CameraTargetingService::Serve(std::shared_ptr<CameraTargetingHandle> handle, Handle<VirtualCamera> camera) {
    while (!HasArrived(camera)) co_yield Routine::NextFrame{};
    Platform::ErrorGuard::Run(Tag, [&] { handle->MarkFocused(); });
    // A focus listener may have disposed the service.
    if (_lifetime->IsDisposed()) co_return;
    while (!handle->IsFinished()) co_yield Routine::NextFrame{};

    if (VirtualCamera* cam = camera.Get()) {
        VirtualCamera* primary = _primaryCamera.Get();
        // With a primary priority of 10 the camera drops to 9, just under it. Without a primary it
        // is lowered relative to itself.
        cam->SetPriority(primary ? primary->Priority() - 1 : cam->Priority() - 2);
        _blendOverrideStorage.Remove(*cam);
    }
    // Leaves the service idle when the queue is empty, which is what lets the next Enqueue start
    // at once.
    _runningHandle.reset();
    if (!_pendingHandles.empty()) {
        // Moved out and popped before the turn starts, since its listeners may enqueue and change
        // the queue.
        auto next = std::move(_pendingHandles.front());
        _pendingHandles.pop_front();
        StartTurn(std::move(next));
    }
    // Comes after the next turn has taken its camera, so that turn cannot be given this one and
    // the brain can blend between the two.
    Platform::StartRoutine(_lifetime->Token(), Release(std::move(camera)));
}

// Runs as its own routine so that the next request need not wait for the blend away from this
// camera.
Routine CameraTargetingService::Release(Handle<VirtualCamera> camera) {
    while (IsStillShown(camera)) co_yield Routine::NextFrame{};
    if (VirtualCamera* cam = camera.Get()) _virtualCamerasPool.Push(*cam);
}

} // namespace Brackwell::Cameras
