// Turns the engine's scenes into a RenderFrame each drawn frame: every shape,
// label, icon, billboard and blob shadow on an active object with its
// component enabled (read from the engine's render registry, or found by
// walking the loaded scenes and the kept bucket when the engine has none),
// seen from the installed camera source. Also holds the hook through which the UI canvas is painted.
#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "frontend/RenderFrame.hpp"
#include "platform/render/IRenderCamera.hpp"

namespace Brackwell::Platform {
class Engine;
class GameObject;
}

namespace Brackwell::Frontend {

class UiPainter;

class SceneRenderBridge {
public:
    // Paints the UI canvas over the 3D view, in window pixels.
    using UiCanvasPainter = std::function<void(UiPainter& painter, glm::ivec2 windowSize)>;

    // The engine must outlive the bridge. Until a camera is installed the
    // view comes from a SceneRenderCamera over the same engine.
    explicit SceneRenderBridge(Platform::Engine& engine);

    // A null camera puts the scene-based default back.
    void SetCamera(std::shared_ptr<Platform::IRenderCamera> camera);
    void SetUiCanvasPainter(UiCanvasPainter painter) { _uiPainter = std::move(painter); }
    // Paints the world-space UI (toasts, boards) under the world's icons and
    // labels, which lie under the screen UI.
    void SetWorldUiPainter(UiCanvasPainter painter) { _worldUiPainter = std::move(painter); }

    // Replaces the frame's camera, items, labels, icons, billboards and
    // shadows; the light and clear colour are left as the caller set them.
    void Fill(RenderFrame& frame) const;
    RenderFrame BuildFrame() const;
    // Adds a see-through shape over every enabled collider (triggers green,
    // solids orange), for the debug panel's collider outlines.
    void AddColliderOutlines(RenderFrame& frame) const;
    // Adds the navigation mesh's triangle edges as thin see-through strips
    // lifted a little above the mesh, one per edge (an edge two triangles
    // share is drawn once), for the debug panel's mesh view.
    void AddNavigationMesh(RenderFrame& frame) const;
    // Runs the UI canvas hook, if one is set.
    void PaintUi(UiPainter& painter, glm::ivec2 windowSize) const;
    // Runs the world-space UI hook, if one is set.
    void PaintWorldUi(UiPainter& painter, glm::ivec2 windowSize) const;

private:
    void Collect(const Platform::GameObject& object, RenderFrame& frame) const;

    Platform::Engine* _engine;
    std::shared_ptr<Platform::IRenderCamera> _camera;
    UiCanvasPainter _uiPainter;
    UiCanvasPainter _worldUiPainter;
};

} // namespace Brackwell::Frontend
