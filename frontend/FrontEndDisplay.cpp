#include "frontend/FrontEndDisplay.hpp"

#include "frontend/DebugPanelView.hpp"
#include "frontend/SceneRenderBridge.hpp"
#include "frontend/UiPainter.hpp"

namespace Brackwell::Frontend {

void FrontEndDisplay::Draw(const SceneRenderBridge& bridge, DebugPanelView* panel) {
    // Kept between frames so a warm frame allocates little.
    bridge.Fill(_frame);
    if (panel) panel->AddOverlays(bridge, _frame);
    TheRenderer.Draw(_frame, TheWindow.DrawableSize());
    Ui.BeginFrame();
    // A throwing canvas painter must not leave the ImGui frame open, or
    // every later frame would fail to begin.
    try {
        UiPainter world = Ui.Painter(PaintLayer::UnderPanels);
        bridge.PaintWorldUi(world, TheWindow.Size());
        UiPainter labels = Ui.Painter(PaintLayer::UnderPanels);
        Renderer::DrawLabels(_frame, TheWindow.Size(), labels);
        UiPainter canvas = Ui.Painter(PaintLayer::UnderPanels);
        bridge.PaintUi(canvas, TheWindow.Size());
        if (panel) panel->Draw();
    } catch (...) {
        Ui.EndFrame();
        throw;
    }
    Ui.EndFrame();
}

} // namespace Brackwell::Frontend
