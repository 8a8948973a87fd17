// A virtual camera: a scene component that proposes a camera pose. The brain
// makes the highest-priority active one live. Its body places it (none: the
// object's own position; a transposer: the follow target plus an offset; a
// framing transposer: a distance back from the follow target along its own
// forward) and its aim turns it (none: the object's own rotation; a composer:
// towards the look-at target). Each evaluation writes the pose back to the
// object's transform, so the object shows where the camera is.
#pragma once

#include <optional>
#include <variant>

#include "platform/cameras/CameraLens.hpp"
#include "platform/cameras/CameraPose.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Platform {

class CameraBrain;

struct Transposer {
    Vector3 FollowOffset{0.0f, 0.0f, -10.0f};
};

struct FramingTransposer {
    Vector3 TrackedObjectOffset{0.0f};
    float CameraDistance = 10.0f;
};

struct Composer {
    Vector3 TrackedObjectOffset{0.0f};
};

enum class CameraPartKind { Transposer, FramingTransposer, Composer };

class VirtualCamera : public ComponentBase<VirtualCamera> {
public:
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }

    // A destroyed target reads as none.
    Transform* Follow() const;
    void SetFollow(Transform* target);
    Transform* LookAt() const;
    void SetLookAt(Transform* target);

    const CameraLens& Lens() const { return _lens; }
    CameraLens& MutableLens() { return _lens; }
    void SetLens(const CameraLens& lens) { _lens = lens; }

    void SetBody(Transposer body) { _body = body; }
    void SetBody(FramingTransposer body) { _body = body; }
    void ClearBody() { _body = std::monostate{}; }
    void SetAim(Composer aim) { _aim = aim; }
    void ClearAim() { _aim.reset(); }

    // The pipeline part of that kind, or null when the camera has none.
    Transposer* GetTransposer() { return std::get_if<Transposer>(&_body); }
    FramingTransposer* GetFramingTransposer() { return std::get_if<FramingTransposer>(&_body); }
    Composer* GetComposer() { return _aim ? &*_aim : nullptr; }
    bool HasPart(CameraPartKind kind) const;

    // The pose of the last evaluation (the object's pose before the first).
    const CameraPose& State() const { return _state; }
    // Places and turns the camera from its targets and writes the pose to its transform.
    const CameraPose& UpdateState();

    void Awake() override;
    void OnEnable() override;

    // Content fields: "Priority", "Follow" and "LookAt" ({"ref": ...}),
    // "Body" ("None", "Transposer" or "FramingTransposer"), "FollowOffset"
    // (the transposer's follow offset, the framing transposer's tracked-object
    // offset), "CameraDistance" (framing, above 0), "FieldOfView" (degrees, 0
    // to 180 exclusive), "Near" (above 0) and "Far" (beyond Near). The aim is
    // set by code.
    template <class V>
    void Fields(V& v);

private:
    int _priority = 10;
    Handle<GameObject> _follow;
    Handle<GameObject> _lookAt;
    CameraLens _lens;
    std::variant<std::monostate, Transposer, FramingTransposer> _body;
    std::optional<Composer> _aim;
    CameraPose _state;
};

} // namespace Brackwell::Platform
