/*
 * Computes where one virtual camera stands and looks, and stores it as the state the brain and its
 * blends read. The body part places the camera relative to the Follow target, the aim part turns
 * it towards the LookAt target, and either may be absent. Content reading chooses the body by name
 * and checks the lens values. On enabling, the camera reports to the brain, which later calls
 * UpdateState in its own evaluation.
 */
#include "platform/cameras/VirtualCamera.hpp"

#include <string>

#include "platform/cameras/CameraBrain.hpp"
#include "platform/core/Engine.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Component, VirtualCamera, "VirtualCamera");

template <class V>
void VirtualCamera::Fields(V& v) {
    // The body is read as its name and offsets; copies carry the body itself.
    if constexpr (IsFieldReader<V>) {
        std::string body = "None";
        // The starting values come from default-constructed parts, so the defaults are kept in one
        // place.
        Vector3 followOffset = Transposer{}.FollowOffset;
        float cameraDistance = FramingTransposer{}.CameraDistance;
        v.Field("Body", body)
            .Field("FollowOffset", followOffset)
            .Field("CameraDistance", cameraDistance, FieldRule::Above(0));
        if (body == "None") {
            _body = std::monostate{};
        } else if (body == "Transposer") {
            _body = Transposer{followOffset};
        } else if (body == "FramingTransposer") {
            _body = FramingTransposer{followOffset, cameraDistance};
        } else {
            v.Fail(v.FieldPath("Body"), "'" + body + "' is not None, Transposer or FramingTransposer");
        }
    }
    v.Field("Priority", _priority)
        .Field("Follow", _follow)
        .Field("LookAt", _lookAt)
        .Field("FieldOfView", _lens.FieldOfView, FieldRule::Above(0))
        .Field("Near", _lens.NearClipPlane, FieldRule::Above(0))
        .Field("Far", _lens.FarClipPlane, FieldRule::Above(0));
    // These limits involve an upper bound or two fields together, so they are checked once all
    // lens fields are read; Far equal to Near is refused as well.
    if constexpr (IsFieldReader<V>) {
        if (_lens.FieldOfView >= 180.0f) {
            v.Fail(v.FieldPath("FieldOfView"), std::to_string(_lens.FieldOfView) + " is not below 180 degrees");
        }
        if (_lens.FarClipPlane <= _lens.NearClipPlane) {
            v.Fail(v.FieldPath("Far"), std::to_string(_lens.FarClipPlane) + " is not beyond Near");
        }
    }
}

DOCKMERE_FIELDS(VirtualCamera);

namespace {
// Targets are held as handles to their objects, so a destroyed target reads as null and the camera
// stops following it.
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
        // The aim is stored apart from the body, so a camera can have a Composer with either
        // transposer or with none.
        return _aim.has_value();
    }
    return false;
}

const CameraPose& VirtualCamera::UpdateState() {
    Transform& self = GetTransform();
    // The camera's own transform is the starting point, so whatever no part controls stays as it
    // was set.
    Vector3 position = self.Position();
    Quaternion rotation = self.Rotation();
    if (Transform* follow = Follow()) {
        if (auto* transposer = GetTransposer()) {
            position = follow->Position() + transposer->FollowOffset;
        } else if (auto* framing = GetFramingTransposer()) {
            Vector3 focus = follow->Position() + framing->TrackedObjectOffset;
            // Backs away from the focus along the current view direction: with a CameraDistance of
            // 10 the focus lies 10 units straight ahead. This uses the rotation from before
            // aiming.
            position = focus - (rotation * Math::Forward) * framing->CameraDistance;
        }
    }
    // Aiming comes after placement because the direction depends on the new position. Without an
    // aim part, a LookAt target has no effect.
    if (Transform* lookAt = LookAt(); lookAt && _aim) {
        Vector3 focus = lookAt->Position() + _aim->TrackedObjectOffset;
        rotation = Math::LookRotation(focus - position, rotation);
    }
    // The result goes back to the transform, so the next update starts from it and the object
    // agrees with the stored state.
    self.SetPosition(position);
    self.SetRotation(rotation);
    _state.Position = position;
    _state.Rotation = rotation;
    _state.Lens = _lens;
    return _state;
}

// Gives the state a valid pose and lens before the first UpdateState.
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
