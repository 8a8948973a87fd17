// What the renderer draws in one frame, as plain data. The scene bridge fills
// it from scene objects; the renderer knows nothing of objects or components.
//
// The world is left-handed: +X right, +Y up, +Z forward. A camera looks along
// its local +Z with its local +Y up.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Brackwell::Frontend {

// Unit shapes, centred on the origin; the world matrix scales and places them.
// Box: 1 x 1 x 1. Sphere: diameter 1. Capsule and Cylinder: diameter 1, height 2
// along Y. Plane: 1 x 1 in XZ, facing +Y.
enum class ShapeKind { Box, Sphere, Capsule, Cylinder, Plane };

struct CameraView {
    glm::vec3 Position{0.0f, 0.0f, 0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float VerticalFovDegrees = 60.0f;
    float Near = 0.3f;
    float Far = 1000.0f;
};

// The harbour's warm late-afternoon light: a low golden sun from behind the
// camera's left shoulder and a rosy fill, so shaded sides stay warm, not grey.
struct DirectionalLight {
    // The direction the light travels (from the light into the scene).
    glm::vec3 Direction{0.3f, -1.0f, 0.5f};
    glm::vec3 Colour{0.95f, 0.87f, 0.74f};
    glm::vec3 Ambient{0.42f, 0.37f, 0.35f};
};

struct DrawItem {
    ShapeKind Shape = ShapeKind::Box;
    glm::mat4 World{1.0f};
    // RGBA in 0..1; alpha below 1 draws blended, after the opaque items.
    glm::vec4 Colour{1.0f, 1.0f, 1.0f, 1.0f};
};

// Text drawn over the 3D pass at the screen point of a world position.
struct LabelDrawItem {
    glm::vec3 Position{0.0f};
    std::string Text;
    glm::vec4 Colour{1.0f, 1.0f, 1.0f, 1.0f};
    // In a 720-row window; the renderer scales it with the window.
    float SizePixels = 18.0f;
};

// An unlit coloured quad centred on Position that always faces the camera.
struct BillboardDrawItem {
    glm::vec3 Position{0.0f};
    glm::vec2 Size{1.0f, 1.0f};
    glm::vec4 Colour{1.0f, 1.0f, 1.0f, 1.0f};
};

// A soft dark disc lying flat at Position (its centre on the ground), darkest
// in the middle at Opacity and gone at Radius.
struct ShadowDrawItem {
    glm::vec3 Position{0.0f};
    float Radius = 0.4f;
    float Opacity = 0.35f;
};

// A vector sprite on a round badge drawn over the 3D pass at the screen point
// of a world position.
struct IconDrawItem {
    glm::vec3 Position{0.0f};
    std::string Sprite;
    glm::vec4 Colour{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 BadgeColour{0.12f, 0.1f, 0.08f, 0.75f};
    // Across, in a 720-row window; the renderer scales it with the window.
    float SizePixels = 40.0f;
};

struct RenderFrame {
    CameraView Camera;
    DirectionalLight Light;
    // A hazy warm sky.
    glm::vec4 ClearColour{0.96f, 0.84f, 0.68f, 1.0f};
    std::vector<DrawItem> Items;
    std::vector<LabelDrawItem> Labels;
    std::vector<BillboardDrawItem> Billboards;
    std::vector<ShadowDrawItem> Shadows;
    std::vector<IconDrawItem> Icons;
};

} // namespace Brackwell::Frontend
