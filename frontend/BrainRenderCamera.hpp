// The window's camera: the output pose of the first active camera brain while
// it has a live camera (or a blend), else the scene-based default (the first
// GameCamera, or a fixed view over the harbour).
#pragma once

#include "platform/render/IRenderCamera.hpp"
#include "platform/render/SceneRenderCamera.hpp"

namespace Brackwell::Platform {
class Engine;
}

namespace Brackwell::Frontend {

class BrainRenderCamera final : public Platform::IRenderCamera {
public:
    // The engine must outlive this source.
    explicit BrainRenderCamera(Platform::Engine& engine) : _engine(&engine), _fallback(engine) {}

    Platform::RenderView CurrentView() const override;

private:
    Platform::Engine* _engine;
    Platform::SceneRenderCamera _fallback;
};

} // namespace Brackwell::Frontend
