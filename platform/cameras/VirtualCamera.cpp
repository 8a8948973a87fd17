#include "platform/cameras/VirtualCamera.hpp"

#include "platform/cameras/CameraBrain.hpp"
#include "platform/core/Engine.hpp"

namespace Brackwell::Platform {

namespace {
Transform* TransformOf(const Handle<GameObject>& handle) {
    GameObject* object = handle.Get();
    return object ? &object->GetTransform() : nullptr;
}
Handle<GameObject> HandleOf(Transform* target) {
    return target ? Handle<GameObject>(&target->GetGameObject()) : Handle<GameObject>();
}
} // namespace

Transform* VirtualCamera::Follow() const { return TransformOf(_follow); }
void VirtualCamera::SetFollow(Transform* target) { _follow = HandleOf(target); }
Transform* VirtualCamera::LookAt() const { return TransformOf(_lookAt); }
void VirtualCamera::SetLookAt(Transform* target) { _lookAt = HandleOf(target); }

bool VirtualCamera::HasPart(CameraPartKind kind) const {
    switch (kind) {
    case CameraPartKind::Transposer:
        return std::holds_alternative<Transposer>(_body);
    case CameraPartKind::FramingTransposer:
        return std::holds_alternative<FramingTransposer>(_body);
    case CameraPartKind::Composer:
        return _aim.has_value();
    }
    return false;
}

const CameraPose& VirtualCamera::UpdateState() {
    Transform& self = GetTransform();
    Vector3 position = self.Position();
    Quaternion rotation = self.Rotation();
    if (Transform* follow = Follow()) {
        if (auto* transposer = GetTransposer()) {
            position = follow->Position() + transposer->FollowOffset;
        } else if (auto* framing = GetFramingTransposer()) {
            Vector3 focus = follow->Position() + framing->TrackedObjectOffset;
            position = focus - (rotation * Math::Forward) * framing->CameraDistance;
        }
    }
    if (Transform* lookAt = LookAt(); lookAt && _aim) {
        Vector3 focus = lookAt->Position() + _aim->TrackedObjectOffset;
        rotation = Math::LookRotation(focus - position, rotation);
    }
    self.SetPosition(position);
    self.SetRotation(rotation);
    _state.Position = position;
    _state.Rotation = rotation;
    _state.Lens = _lens;
    return _state;
}

void VirtualCamera::Awake() {
    _state.Position = GetTransform().Position();
    _state.Rotation = GetTransform().Rotation();
    _state.Lens = _lens;
}

void VirtualCamera::OnEnable() {
    // The brain counts activations to break priority ties; one that is not
    // there yet picks this camera up when it is enabled itself.
    if (auto* brain = GetEngine().FindFirstObjectOfType<CameraBrain>()) brain->NoteActivated(*this);
}

} // namespace Brackwell::Platform
