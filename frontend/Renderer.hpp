// Draws a RenderFrame with OpenGL 3.3: lambert plus ambient shading, depth
// test, soft blob shadows on the ground (all in one instanced call) after the
// opaque items, and blended items drawn back to front after those. Items
// outside the camera's view are skipped, and items that share a mesh and a
// draw state go in one instanced draw call.
// Needs the window's GL context current while it is made, used and destroyed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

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
    // Draws the frame's icons and labels through the painter, in window
    // pixels; both scale with the window's height from TextReferenceHeight,
    // as the HUD's layout does.
    static void DrawLabels(const RenderFrame& frame, glm::ivec2 windowSize, UiPainter& painter);

    static glm::mat4 View(const CameraView& camera);
    static glm::mat4 Projection(const CameraView& camera, float aspect);
    // Window pixels (origin top left) of a world point, or nothing when the
    // point is behind the camera.
    static std::optional<glm::vec2> WorldToScreen(const CameraView& camera, glm::vec3 world,
                                                  glm::ivec2 viewportSize);

    // What the last Draw did: items drawn, items skipped as out of view, and
    // the draw calls they took.
    struct Stats {
        std::size_t Instances = 0;
        std::size_t Culled = 0;
        std::size_t DrawCalls = 0;
        // Drawn items that took the coarse mesh.
        std::size_t LowDetail = 0;
        // Blob shadows drawn (one per column of stacked items), all in one call.
        std::size_t Shadows = 0;
    };
    // Round shapes whose bounding radius shows under this many pixels take
    // the coarse mesh.
    static constexpr float LowDetailPixels = 28.0f;
    // The window height at which icons and labels are their SizePixels.
    static constexpr float TextReferenceHeight = 720.0f;
    const Stats& LastStats() const { return _stats; }

private:
    struct GpuMesh {
        unsigned Vao = 0;
        unsigned Vbo = 0;
        unsigned Ebo = 0;
        int IndexCount = 0;
    };
    // One item's per-instance attributes, as the vertex shader reads them.
    struct Instance {
        glm::mat4 World;
        glm::mat3 Normal;
        glm::vec4 Colour;
    };
    struct Command;
    // A blob's spot on the ground, for keeping one blob per spot.
    struct ShadowCell {
        std::int64_t Cell;
        float Opacity;
        std::size_t Index;
    };

    // The mesh of a command key: one of the shapes, or the billboard quad.
    const GpuMesh& MeshOf(std::uint32_t key) const;
    void DrawBatch(std::uint32_t key, std::size_t first, std::size_t count);

    unsigned _program = 0;
    unsigned _instanceVbo = 0;
    static constexpr std::size_t ShapeCount = 5;
    std::array<GpuMesh, ShapeCount> _shapes{};
    std::array<GpuMesh, ShapeCount> _lowShapes{};
    GpuMesh _quad{};
    int _uViewProj = -1;
    int _uLightDir = -1, _uLightColour = -1, _uAmbient = -1, _uMode = -1;
    // Kept between frames so drawing allocates nothing once warm.
    std::vector<Command> _opaque;
    std::vector<Command> _blended;
    std::vector<Command> _shadowCommands;
    std::vector<ShadowCell> _shadowCells;
    std::vector<Instance> _instances;
    Stats _stats;
};

} // namespace Brackwell::Frontend
