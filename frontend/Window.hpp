// The SDL2 window with its OpenGL 3.3 core context. With SDL_VIDEODRIVER=offscreen
// it renders through EGL without any display, which is how tests run it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "frontend/InputFrame.hpp"
#include "frontend/InputTranslator.hpp"

struct SDL_Window;
union SDL_Event;

namespace Brackwell::Frontend {

struct WindowOptions {
    std::string Title = "Dockmere";
    glm::ivec2 Size{1280, 720};
    bool Resizable = true;
    bool Hidden = false;
    bool VSync = false;
};

class Window {
public:
    // Throws InvalidOperation with SDL's reason when no window or GL 3.3 core
    // context can be made, and ArgumentOutOfRange for a size below 1x1.
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains SDL's queue. Each raw event goes to the observer first (the UI
    // layer needs them), then into the returned frame.
    InputFrame PollEvents(const std::function<void(const SDL_Event&)>& observer = {});

    // Window pixels, the space pointer positions and UI drawing use.
    glm::ivec2 Size() const;
    // Framebuffer pixels; larger than Size() on high-density displays.
    glm::ivec2 DrawableSize() const;
    void SetSize(glm::ivec2 size);
    bool Paused() const { return _input.Paused(); }

    void MakeCurrent();
    void Present();

    SDL_Window* NativeWindow() const { return _window.get(); }
    void* GlContext() const { return _context.get(); }

private:
    struct VideoSubsystem {
        VideoSubsystem();
        ~VideoSubsystem();
        VideoSubsystem(const VideoSubsystem&) = delete;
        VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    };
    struct WindowDeleter {
        void operator()(SDL_Window* w) const;
    };
    struct ContextDeleter {
        void operator()(void* c) const;
    };

    // Declared in the order they are made; they are destroyed in reverse.
    VideoSubsystem _video;
    std::unique_ptr<SDL_Window, WindowDeleter> _window;
    std::unique_ptr<void, ContextDeleter> _context;
    InputTranslator _input;
};

} // namespace Brackwell::Frontend
