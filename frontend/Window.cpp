/*
 * Starts SDL video, opens a window with a GL context and turns SDL's events into input frames. The
 * constructor leaves the context current, so drawing can begin at once; a frame then polls events,
 * draws and calls Present. The input translator keeps its own copy of the window size, refreshed
 * at construction and by SetSize.
 */
#include "frontend/Window.hpp"

#include <SDL2/SDL.h>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Frontend {

using Platform::ArgumentOutOfRange;
using Platform::InvalidOperation;

namespace {

void CheckSize(glm::ivec2 size) {
    if (size.x < 1 || size.y < 1) {
        throw ArgumentOutOfRange("size", std::to_string(size.x) + "x" + std::to_string(size.y),
                                 "Window size must be at least 1x1");
    }
}

// Lets the size be checked in the initialiser list, before a window is created. SDL video is
// already up by then, and a throw here shuts it down through the member's destructor.
glm::ivec2 CheckedSize(const WindowOptions& options) {
    CheckSize(options.Size);
    return options.Size;
}

} // namespace

Window::VideoSubsystem::VideoSubsystem() {
    // Reference counted by SDL, so audio can keep its own subsystem.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw InvalidOperation(std::string("Cannot start SDL video: ") + SDL_GetError());
    }
}

Window::VideoSubsystem::~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

void Window::WindowDeleter::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }

void Window::ContextDeleter::operator()(void* c) const { SDL_GL_DeleteContext(c); }

Window::Window(const WindowOptions& options) : _input(CheckedSize(options)) {
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    flags |= options.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // Stored in the owning pointer at once, so a later throw in this constructor still destroys
    // the window.
    _window.reset(SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.Size.x, options.Size.y,
                                   flags));
    if (!_window) {
        throw InvalidOperation(std::string("Cannot create the window: ") + SDL_GetError());
    }
    _context.reset(SDL_GL_CreateContext(_window.get()));
    if (!_context) {
        throw InvalidOperation(std::string("Cannot create an OpenGL 3.3 core context: ") +
                               SDL_GetError());
    }
    MakeCurrent();
    // The swap interval applies to the current context, hence after MakeCurrent. 1 waits for the
    // display's refresh, 0 does not.
    SDL_GL_SetSwapInterval(options.VSync ? 1 : 0);
    // Read back from SDL, since the window system may grant a different size from the one asked
    // for.
    _input.SetWindowSize(Size());
}

Window::~Window() = default;

InputFrame Window::PollEvents(const std::function<void(const SDL_Event&)>& observer) {
    SDL_Event event;
    // Empties the queue before the frame is taken, so several events since the last call end up in
    // one InputFrame.
    while (SDL_PollEvent(&event)) {
        if (observer) {
            observer(event);
        }
        _input.Handle(event);
    }
    return _input.TakeFrame();
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size{0, 0};
    SDL_GetWindowSize(_window.get(), &size.x, &size.y);
    return size;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0, 0};
    SDL_GL_GetDrawableSize(_window.get(), &size.x, &size.y);
    return size;
}

void Window::SetSize(glm::ivec2 size) {
    CheckSize(size);
    SDL_SetWindowSize(_window.get(), size.x, size.y);
    // The translator gets the size SDL now reports, not the requested one.
    _input.SetWindowSize(Size());
}

void Window::MakeCurrent() {
    // GL calls act on the context current in the calling thread, so this must succeed before any
    // drawing.
    if (SDL_GL_MakeCurrent(_window.get(), _context.get()) != 0) {
        throw InvalidOperation(std::string("Cannot make the GL context current: ") +
                               SDL_GetError());
    }
}

void Window::Present() { SDL_GL_SwapWindow(_window.get()); }

} // namespace Brackwell::Frontend
