/*
 * Copies the camera's rotation onto this component's object. Injection passes the camera from the
 * resolver overload to the transform overload, and Face does the copying. With no camera, or one
 * that is gone, Face changes nothing.
 */
#include "shell/ui/BillboardRoot.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "shell/ui/IGameCameraProvider.hpp"

namespace Brackwell::Dockmere::Ui {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, BillboardRoot, "BillboardRoot");

void BillboardRoot::Construct(Resolver& resolver) {
    if (auto provider = resolver.TryResolve<IGameCameraProvider>()) Construct(provider->GameCameraTransform());
}

void BillboardRoot::Construct(Transform& targetCameraTransform) {
    // Held as a handle to the camera's object, so a destroyed camera reads as null in Face.
    _targetCameraTransform = Handle<GameObject>(targetCameraTransform.GetGameObject());
    // OnEnable may have run before the camera was known, so an active object is turned now and not
    // at the next late update.
    if (IsActiveAndEnabled()) Face();
}

void BillboardRoot::Face() {
    if (GameObject* camera = _targetCameraTransform.Get()) {
        // Takes over the rotation and does not aim at the camera's position, so objects across the
        // view stay parallel to each other.
        GetGameObject().GetTransform().SetRotation(camera->GetTransform().Rotation());
    }
}

} // namespace Brackwell::Dockmere::Ui
