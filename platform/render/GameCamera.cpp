#include "platform/render/GameCamera.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Component, GameCamera, "GameCamera");

template <class V>
void GameCamera::Fields(V& v) {
    v.Field("VerticalFov", _verticalFovDegrees, FieldRule::Above(0))
        .Field("Near", _near, FieldRule::Above(0))
        .Field("Far", _far, FieldRule::Above(0));
}

void GameCamera::CheckFields(FieldReader& reader) const {
    if (_verticalFovDegrees >= 180.0f) {
        reader.Fail(reader.FieldPath("VerticalFov"), std::to_string(_verticalFovDegrees) + " is not below 180 degrees");
    }
    // A far plane at or before the near one leaves nothing to draw.
    if (_far <= _near) reader.Fail(reader.FieldPath("Far"), std::to_string(_far) + " is not beyond Near");
}

DOCKMERE_FIELDS(GameCamera);

namespace {

// The lens as the front end's projection takes it: the field of view held
// within 1..179 degrees and the near plane kept off zero, so a ray always
// goes through the picture that is drawn.
struct Frustum {
    float TanHalfFov;
    float Aspect;
    float Near;
};

Frustum FrustumOf(const RenderView& view, const Vector2& screenSize) {
    const float fov = glm::radians(std::clamp(view.VerticalFovDegrees, 1.0f, 179.0f));
    const float aspect = screenSize.y > 0 ? std::max(screenSize.x / screenSize.y, 1e-4f) : 1.0f;
    return {std::tan(fov * 0.5f), aspect, std::max(view.Near, 1e-4f)};
}

} // namespace

RenderView GameCamera::View() const {
    const Transform& t = GetTransform();
    return RenderView{t.Position(), t.Rotation(), _verticalFovDegrees, _near, _far};
}

GameCamera* GameCamera::Main(Engine& engine) {
    // Asked every frame by the pointer's hit test: the engine's kept answer
    // is the first active camera, which is the one unless it is disabled.
    if (GameCamera* first = engine.FindFirstObjectOfType<GameCamera>(); first && first->IsActiveAndEnabled()) return first;
    // A disabled camera on an earlier object must not hide an enabled later one.
    auto firstEnabled = [](const Scene& scene) -> GameCamera* {
        for (GameObject* root : scene.RootObjects()) {
            for (GameCamera* camera : root->GetComponentsInChildren<GameCamera>()) {
                if (camera->IsActiveAndEnabled()) return camera;
            }
        }
        return nullptr;
    };
    for (const Scene* scene : engine.LoadedScenes()) {
        if (GameCamera* camera = firstEnabled(*scene)) return camera;
    }
    return firstEnabled(engine.KeptBucket());
}

void GameCamera::SetScreenSize(const Vector2& size) {
    if (!(std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0)) {
        throw ArgumentOutOfRange("size", std::to_string(size.x) + "x" + std::to_string(size.y),
                                 "A camera's screen size must be positive and finite");
    }
    _screenSize = size;
}

CameraRay GameCamera::ScreenPointToRay(const Vector2& screenPoint) const {
    return ScreenPointToRay(View(), _screenSize, screenPoint);
}

std::optional<Vector2> GameCamera::WorldToScreenPoint(const Vector3& world) const {
    return WorldToScreenPoint(View(), _screenSize, world);
}

CameraRay GameCamera::ScreenPointToRay(const RenderView& view, const Vector2& screenSize, const Vector2& screenPoint) {
    const Frustum f = FrustumOf(view, screenSize);
    const Vector2 ndc(screenSize.x > 0 ? screenPoint.x / screenSize.x * 2.0f - 1.0f : 0.0f,
                      screenSize.y > 0 ? screenPoint.y / screenSize.y * 2.0f - 1.0f : 0.0f);
    // Camera space looks along +Z with +Y up and +X to the right.
    const Vector3 local(ndc.x * f.TanHalfFov * f.Aspect, ndc.y * f.TanHalfFov, 1.0f);
    const Vector3 direction = view.Rotation * local;
    return {view.Position + direction * f.Near, glm::normalize(direction)};
}

std::optional<Vector2> GameCamera::WorldToScreenPoint(const RenderView& view, const Vector2& screenSize,
                                                      const Vector3& world) {
    const Frustum f = FrustumOf(view, screenSize);
    const Vector3 local = glm::inverse(view.Rotation) * (world - view.Position);
    if (!(local.z > 1e-6f)) return std::nullopt;
    const float x = local.x / (local.z * f.TanHalfFov * f.Aspect);
    const float y = local.y / (local.z * f.TanHalfFov);
    return Vector2((x + 1.0f) * 0.5f * screenSize.x, (y + 1.0f) * 0.5f * screenSize.y);
}

} // namespace Brackwell::Platform
