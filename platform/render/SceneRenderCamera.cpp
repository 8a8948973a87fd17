/*
 * Looks up the main camera anew on each call, so a camera enabled or disabled since then counts at
 * once.
 */
#include "platform/render/SceneRenderCamera.hpp"

#include "platform/core/Engine.hpp"
#include "platform/render/GameCamera.hpp"

namespace Brackwell::Platform {

RenderView SceneRenderCamera::CurrentView() const {
    if (const GameCamera* camera = GameCamera::Main(*_engine)) return camera->View();
    return DefaultView();
}

RenderView SceneRenderCamera::DefaultView() {
    RenderView view;
    view.Position = {0.0f, 12.0f, -16.0f};
    // The negated position points at the origin: (0, -12, 16), a distance of 20.
    view.Rotation = Math::LookRotation(-view.Position, Math::Up, Math::Identity);
    return view;
}

} // namespace Brackwell::Platform
