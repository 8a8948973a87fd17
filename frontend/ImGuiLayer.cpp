/*
 * Brings up one ImGui context with its fonts and SDL/OpenGL backends, wraps each UI frame, and
 * tears it all down again. Painters add to the draw lists of the open frame, and EndFrame turns
 * those lists into GL calls. _inFrame ties the calls together: a second BeginFrame, a stray
 * EndFrame or a Painter outside the frame throws, and the destructor learns from it whether a
 * frame is still open.
 */
#include "frontend/ImGuiLayer.hpp"

#include <filesystem>

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "frontend/Window.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Log.hpp"

namespace Brackwell::Frontend {

using Platform::InvalidOperation;
using Platform::Log;

namespace {

// Panels use the small size; large UI text gets its own atlas so it stays sharp.
constexpr float FontSizes[] = {16.0f, 32.0f, 64.0f};

} // namespace

ImGuiLayer::ImGuiLayer(Window& window, std::string fontPath) : _window(window) {
    if (ImGui::GetCurrentContext() != nullptr) {
        throw InvalidOperation("An ImGui layer already exists");
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // No imgui.ini next to wherever the game happens to run.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;

    // With an error_code a path that cannot be examined gives false instead of throwing, so it
    // ends in the built-in font below.
    std::error_code ec;
    if (std::filesystem::is_regular_file(fontPath, ec)) {
        for (float size : FontSizes) {
            if (ImFont* f = io.Fonts->AddFontFromFileTTF(fontPath.c_str(), size)) {
                _fonts.push_back(f);
            }
        }
        _usingDejaVu = !_fonts.empty();
    }
    if (_fonts.empty()) {
        Log::Warning("[Frontend] Font not found, using the built-in one: " + fontPath);
        _fonts.push_back(io.Fonts->AddFontDefault());
    }
    // Sizes load in ascending order, so the front font is the smallest that loaded, normally 16.
    io.FontDefault = _fonts.front();

    window.MakeCurrent();
    _sdlBackend = ImGui_ImplSDL2_InitForOpenGL(window.NativeWindow(), window.GlContext());
    _glBackend = _sdlBackend && ImGui_ImplOpenGL3_Init("#version 330 core");
    // A throwing constructor never runs the destructor, so whatever did start is undone here by
    // hand.
    if (!_glBackend) {
        if (_sdlBackend) {
            ImGui_ImplSDL2_Shutdown();
        }
        ImGui::DestroyContext();
        throw InvalidOperation("Cannot start the ImGui SDL/OpenGL backends");
    }
}

ImGuiLayer::~ImGuiLayer() {
    if (_inFrame) {
        ImGui::EndFrame();
    }
    // The GL backend frees textures and buffers, so its context must be current.
    _window.MakeCurrent();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

void ImGuiLayer::BeginFrame() {
    if (_inFrame) {
        throw InvalidOperation("ImGui frame already begun");
    }
    // The backends go first: the SDL one fills in the display size and elapsed time that NewFrame
    // reads.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    _inFrame = true;
}

void ImGuiLayer::EndFrame() {
    if (!_inFrame) {
        throw InvalidOperation("ImGui frame not begun");
    }
    // Render ends the ImGui frame itself, so the destructor must not end it again.
    _inFrame = false;
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

UiPainter ImGuiLayer::Painter(PaintLayer layer) {
    if (!_inFrame) {
        throw InvalidOperation("UI painting outside an ImGui frame");
    }
    ImDrawList* list = layer == PaintLayer::Foreground ? ImGui::GetForegroundDrawList()
                                                       : ImGui::GetBackgroundDrawList();
    return UiPainter(*list, _fonts);
}

// ImGui works this out in NewFrame, so between frames the answer comes from the last frame begun.
bool ImGuiLayer::WantsPointer() const { return ImGui::GetIO().WantCaptureMouse; }

} // namespace Brackwell::Frontend
