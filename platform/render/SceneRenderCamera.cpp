#include "platform/render/SceneRenderCamera.hpp"

#include "platform/core/Engine.hpp"
#include "platform/render/GameCamera.hpp"

namespace Brackwell::Platform {

RenderView SceneRenderCamera::CurrentView() const {
    // A disabled pose on an earlier object must not hide an enabled later one.
    auto firstEnabled = [](const Scene& scene) -> const GameCamera* {
        for (GameObject* root : scene.RootObjects()) {
            for (const GameCamera* pose : root->GetComponentsInChildren<GameCamera>()) {
                if (pose->IsActiveAndEnabled()) return pose;
            }
        }
        return nullptr;
    };
    for (const Scene* scene : _engine->LoadedScenes()) {
        if (const GameCamera* pose = firstEnabled(*scene)) return pose->View();
    }
    if (const GameCamera* pose = firstEnabled(_engine->KeptBucket())) return pose->View();
    return DefaultView();
}

RenderView SceneRenderCamera::DefaultView() {
    RenderView view;
    view.Position = {0.0f, 12.0f, -16.0f};
    view.Rotation = Math::LookRotation(-view.Position, Math::Up, Math::Identity);
    return view;
}

} // namespace Brackwell::Platform
