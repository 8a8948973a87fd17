// The camera source used until a camera brain is installed: the first active
// GameCamera in the loaded scenes, or else a fixed view from behind and above
// the harbour origin, so a scene without a camera still shows something.
#pragma once

#include "platform/render/IRenderCamera.hpp"

namespace Brackwell::Platform {

class Engine;

class SceneRenderCamera final : public IRenderCamera {
public:
    // The engine must outlive this source.
    explicit SceneRenderCamera(Engine& engine) : _engine(&engine) {}

    RenderView CurrentView() const override;

    // Twelve units up and sixteen back (towards -Z), looking at the origin.
    static RenderView DefaultView();

private:
    Engine* _engine;
};

} // namespace Brackwell::Platform
