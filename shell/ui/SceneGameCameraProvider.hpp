// The game camera as the loaded scenes hold it: the first object with a
// GameCamera, looked up at each request so a camera placed later is found.
#pragma once

#include <memory>

#include "platform/core/Engine.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "shell/ui/IGameCameraProvider.hpp"

namespace Brackwell::Dockmere::Ui {

class SceneGameCameraProvider final : public IGameCameraProvider {
public:
    explicit SceneGameCameraProvider(std::shared_ptr<Platform::Engine> engine);
    DOCKMERE_INJECT(SceneGameCameraProvider, std::shared_ptr<Platform::Engine>)

    Platform::Transform& GameCameraTransform() const override;

private:
    std::shared_ptr<Platform::Engine> _engine;
};

} // namespace Brackwell::Dockmere::Ui
