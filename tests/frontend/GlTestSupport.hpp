// Shared set-up of the front-end tests that draw with OpenGL.
//
// Mesa's drivers keep some allocations in their own globals until exit, but
// are unloaded before the leak check runs, so those blocks look leaked (from
// an unnamed module that no suppression can match). Keeping the drivers
// mapped keeps the blocks reachable and the leak check meaningful for ours.
#pragma once

#include <dlfcn.h>

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "frontend/ImGuiLayer.hpp"
#include "frontend/Renderer.hpp"
#include "frontend/Window.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Frontend::Testing {

inline void PinGlDrivers() {
    static const bool pinned = [] {
        for (const char* lib : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libLLVM-15.so.1"}) {
            dlopen(lib, RTLD_NOW | RTLD_NODELETE);
        }
        return true;
    }();
    (void)pinned;
}

// Pins the drivers and opens the hidden test window with its renderer and
// ImGui layer. Returns why no OpenGL 3.3 context could be made, or "".
inline std::string OpenGlTestWindow(glm::ivec2 size, std::unique_ptr<Window>& window,
                                    std::unique_ptr<Renderer>& renderer, std::unique_ptr<ImGuiLayer>& ui) {
    PinGlDrivers();
    try {
        window = std::make_unique<Window>(WindowOptions{"test", size, true, true, false});
    } catch (const Platform::InvalidOperation& e) {
        return e.what();
    }
    renderer = std::make_unique<Renderer>();
    ui = std::make_unique<ImGuiLayer>(*window);
    return {};
}

} // namespace Brackwell::Frontend::Testing
