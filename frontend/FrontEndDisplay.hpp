// Everything of the front end that needs the GL context: the window, the 3D
// renderer and the ImGui layer, made in that order and destroyed in reverse
// (the GL objects go before the context). Draws one whole picture: the 3D
// pass, the world-space UI, the world icons and labels, the screen UI and
// the debug panel.
#pragma once

#include "frontend/ImGuiLayer.hpp"
#include "frontend/Renderer.hpp"
#include "frontend/Window.hpp"

namespace Brackwell::Frontend {

class DebugPanelView;
class SceneRenderBridge;

class FrontEndDisplay {
public:
    // Throws InvalidOperation when the window or its GL context cannot be made.
    explicit FrontEndDisplay(const WindowOptions& options) : TheWindow(options), TheRenderer(), Ui(TheWindow) {}

    // One picture into the back buffer; the debug panel (when there is one)
    // adds its overlays and draws on top.
    void Draw(const SceneRenderBridge& bridge, DebugPanelView* panel);

    Window TheWindow;
    Renderer TheRenderer;
    ImGuiLayer Ui;

private:
    RenderFrame _frame;
};

} // namespace Brackwell::Frontend
