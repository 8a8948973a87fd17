/*
 * Hands out virtual cameras set up for one target and takes them back for reuse. Pop gets a camera
 * from Take, a living spare if there is one and otherwise a clone, then rewrites its targets,
 * offsets, lens and priority so that nothing from an earlier request shows through. Push switches
 * the camera off and keeps only a handle, so a spare can disappear before the next Take.
 */
#include "foundation/camera/VirtualCamerasPool.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Cameras {

using Platform::VirtualCamera;

// The spare pushed last is tried first, and dead handles are dropped on the way.
VirtualCamera& VirtualCamerasPool::Take(VirtualCamera& prototype) {
    while (!_pooledVirtualCameras.empty()) {
        auto spare = _pooledVirtualCameras.back();
        _pooledVirtualCameras.pop_back();
        // A spare destroyed with its scene is simply skipped.
        if (VirtualCamera* camera = spare.Get()) return *camera;
    }
    Platform::GameObject& original = prototype.GetGameObject();
    Platform::GameObject& copy = Platform::Instantiate(original, original.Parent());
    // The count is read before it goes up, so the first clone is "VirtualCamerasPool_vcam_00";
    // reusing a spare leaves both name and count alone.
    copy.SetName(Platform::CompositeFormat::Format("{0}_vcam_{1:D2}", std::string("VirtualCamerasPool"),
                                                   _instantiatedCameraCount));
    ++_instantiatedCameraCount;
    VirtualCamera* camera = copy.GetComponent<VirtualCamera>();
    if (!camera) throw Platform::InvalidOperation("The virtual camera prototype's copy has no virtual camera.");
    return *camera;
}

VirtualCamera& VirtualCamerasPool::Pop(Platform::Transform* target, const CameraTargetingOverrides* overrides) {
    VirtualCamera* prototype = _prototype.Get();
    if (!prototype) throw Platform::ObjectDisposed("The virtual camera prototype is gone.");
    VirtualCamera& camera = Take(*prototype);
    camera.SetFollow(target);
    camera.SetLookAt(target);

    // Without an override the prototype's value is written back, because a reused camera may still
    // hold the last request's offset. The block is skipped unless both cameras have the component.
    if (auto* body = camera.GetTransposer(); body && prototype->GetTransposer()) {
        auto offset = overrides ? overrides->TryGetFollowOffset() : std::nullopt;
        body->FollowOffset = offset ? *offset : prototype->GetTransposer()->FollowOffset;
    }
    if (auto* body = camera.GetFramingTransposer(); body && prototype->GetFramingTransposer()) {
        const auto& source = *prototype->GetFramingTransposer();
        auto offset = overrides ? overrides->TryGetFollowOffset() : std::nullopt;
        auto distance = overrides ? overrides->TryGetCameraDistance() : std::nullopt;
        body->TrackedObjectOffset = offset ? *offset : source.TrackedObjectOffset;
        body->CameraDistance = distance ? *distance : source.CameraDistance;
        // A world rotation wins over a local one when both are given; with neither, the camera
        // takes the prototype's rotation at this moment.
        auto rotation = overrides ? overrides->TryGetRotation() : std::nullopt;
        auto localRotation = overrides ? overrides->TryGetLocalRotation() : std::nullopt;
        if (rotation) {
            camera.GetTransform().SetRotation(*rotation);
        } else if (localRotation) {
            camera.GetTransform().SetLocalRotation(*localRotation);
        } else {
            camera.GetTransform().SetRotation(prototype->GetTransform().Rotation());
        }
    }
    if (auto* aim = camera.GetComposer(); aim && prototype->GetComposer()) {
        auto offset = overrides ? overrides->TryGetLookAtOffset() : std::nullopt;
        aim->TrackedObjectOffset = offset ? *offset : prototype->GetComposer()->TrackedObjectOffset;
    }
    // Starting from the prototype's lens means an override of the field of view leaves the other
    // lens values as the prototype has them.
    Platform::CameraLens lens = prototype->Lens();
    if (overrides) {
        if (auto fov = overrides->TryGetFieldOfView()) lens.FieldOfView = *fov;
        if (auto size = overrides->TryGetOrthographicSize()) lens.OrthographicSize = *size;
    }
    camera.SetLens(lens);
    camera.SetPriority(prototype->Priority() + 1);
    // A spare comes in switched off, so it is turned on only once its target, lens and priority
    // are in place.
    camera.GetGameObject().SetActive(true);
    return camera;
}

// Push a camera once per Pop: the list is not checked for duplicates, and a second entry would
// give two requests the same camera.
void VirtualCamerasPool::Push(VirtualCamera& camera) {
    camera.GetGameObject().SetActive(false);
    camera.SetFollow(nullptr);
    camera.SetLookAt(nullptr);
    _pooledVirtualCameras.emplace_back(camera);
}

} // namespace Brackwell::Cameras
