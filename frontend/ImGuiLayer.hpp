// Owns the Dear ImGui context and its SDL2 and OpenGL 3 backends for one
// window: forwards SDL events, runs the UI frame around the caller's drawing,
// and loads the DejaVu font. Destroy it before the window (GL must be current).
#pragma once

#include <string>
#include <vector>

#include "frontend/UiPainter.hpp"

union SDL_Event;
struct ImFont;

namespace Brackwell::Frontend {

class Window;

// Foreground paints over everything, ImGui windows included; UnderPanels paints
// over the 3D pass but beneath ImGui windows such as the debug panel.
enum class PaintLayer { Foreground, UnderPanels };

class ImGuiLayer {
public:
    static constexpr const char* DefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Only one layer may exist at a time (ImGui keeps one current context).
    // A missing font file falls back to ImGui's built-in font with a warning.
    explicit ImGuiLayer(Window& window, std::string fontPath = DefaultFontPath);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    void ProcessEvent(const SDL_Event& event);
    void BeginFrame();
    // Renders everything painted since BeginFrame into the current framebuffer.
    void EndFrame();
    // Throws InvalidOperation outside BeginFrame..EndFrame.
    UiPainter Painter(PaintLayer layer = PaintLayer::Foreground);

    // True while the pointer is over an ImGui window, so the game should not
    // also take the press.
    bool WantsPointer() const;
    bool UsingDejaVu() const { return _usingDejaVu; }

private:
    Window& _window;
    std::vector<ImFont*> _fonts;
    bool _inFrame = false;
    bool _usingDejaVu = false;
    bool _sdlBackend = false;
    bool _glBackend = false;
};

} // namespace Brackwell::Frontend
