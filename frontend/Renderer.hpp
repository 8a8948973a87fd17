// Draws a RenderFrame with OpenGL 3.3: lambert plus ambient shading, depth
// test, and blended items drawn back to front after the opaque ones.
// Needs the window's GL context current while it is made, used and destroyed.
#pragma once

#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "frontend/RenderFrame.hpp"

namespace Brackwell::Frontend {

class UiPainter;

class Renderer {
public:
    // Throws InvalidOperation when the shaders do not build.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears and draws the 3D pass into the current framebuffer.
    void Draw(const RenderFrame& frame, glm::ivec2 framebufferSize);
    // Draws the frame's labels through the painter, in window pixels.
    static void DrawLabels(const RenderFrame& frame, glm::ivec2 windowSize, UiPainter& painter);

    static glm::mat4 View(const CameraView& camera);
    static glm::mat4 Projection(const CameraView& camera, float aspect);
    // Window pixels (origin top left) of a world point, or nothing when the
    // point is behind the camera.
    static std::optional<glm::vec2> WorldToScreen(const CameraView& camera, glm::vec3 world,
                                                  glm::ivec2 viewportSize);

private:
    struct GpuMesh {
        unsigned Vao = 0;
        unsigned Vbo = 0;
        unsigned Ebo = 0;
        int IndexCount = 0;
    };
    struct Command;

    void DrawCommand(const Command& command);

    unsigned _program = 0;
    std::array<GpuMesh, 5> _shapes{};
    GpuMesh _quad{};
    int _uModel = -1, _uViewProj = -1, _uNormal = -1, _uColour = -1;
    int _uLightDir = -1, _uLightColour = -1, _uAmbient = -1, _uUnlit = -1;
};

} // namespace Brackwell::Frontend
