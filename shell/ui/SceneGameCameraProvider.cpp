/*
 * Finds the game camera by asking the engine at each call, and returns the transform of the
 * camera's object.
 */
#include "shell/ui/SceneGameCameraProvider.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/GameCamera.hpp"

namespace Brackwell::Dockmere::Ui {

using namespace Brackwell::Platform;

SceneGameCameraProvider::SceneGameCameraProvider(std::shared_ptr<Engine> engine) : _engine(std::move(engine)) {}

// The reference is good only while that camera's object lives, so ask again after a scene change
// instead of keeping it.
Transform& SceneGameCameraProvider::GameCameraTransform() const {
    GameCamera* camera = _engine->FindFirstObjectOfType<GameCamera>();
    if (!camera) throw InvalidOperation("No loaded scene has a GameCamera for the toasts to face");
    return camera->GetGameObject().GetTransform();
}

} // namespace Brackwell::Dockmere::Ui
