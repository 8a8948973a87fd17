// Draws the debug options model as one ImGui window: a collapsible section per
// category, each int field as an input box and each button as a button. F1
// shows and hides it; a build without the panel never shows it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "frontend/InputFrame.hpp"
#include "platform/services/DebugOptions.hpp"

namespace Brackwell::Frontend {

class SceneRenderBridge;
struct RenderFrame;

class DebugPanelView {
public:
    static constexpr const char* WindowTitle = "Debug options";
    static constexpr Key ToggleKey = Key::F1;

    // Starts hidden. Throws ArgumentNull for a null model.
    explicit DebugPanelView(std::shared_ptr<Platform::DebugOptions> options);

    // Each press of the toggle key in the frame flips the panel.
    void OnInput(const InputFrame& input);
    // Ignored (stays hidden) when the model is not available in this build.
    void SetVisible(bool visible);
    bool IsVisible() const { return _visible; }

    // Inside an ImGui frame (between ImGuiLayer::BeginFrame and EndFrame);
    // throws InvalidOperation outside one. Edits and presses are collected,
    // not run: drawing happens in the engine's render phase, and game code
    // should see them like any other input, before the next frame's update.
    // Closing the window hides the panel.
    void Draw();
    // Runs the edits and presses collected by Draw, in the order they were
    // made. One that throws is logged and the rest still run.
    void ApplyPending();
    bool HasPending() const { return !_pending.empty(); }

    // The window's own view option, a checkbox at the foot of the panel: draw
    // every collider over the scene. Off at start.
    bool DrawColliderOutlines() const { return _drawColliderOutlines; }
    void SetDrawColliderOutlines(bool on) { _drawColliderOutlines = on; }
    // Likewise: draw the navigation mesh's edges over the ground. Off at start.
    bool DrawNavigationMesh() const { return _drawNavigationMesh; }
    void SetDrawNavigationMesh(bool on) { _drawNavigationMesh = on; }
    // Adds the overlays the view options ask for to a frame the bridge built.
    void AddOverlays(const SceneRenderBridge& bridge, RenderFrame& frame) const;

private:
    void DrawField(const Platform::DebugIntField& field);
    void DrawButton(const Platform::DebugButton& button);
    void DrawText(const Platform::DebugTextLine& line);

    std::shared_ptr<Platform::DebugOptions> _options;
    std::vector<std::function<void()>> _pending;
    bool _visible = false;
    bool _drawColliderOutlines = false;
    bool _drawNavigationMesh = false;
};

} // namespace Brackwell::Frontend
