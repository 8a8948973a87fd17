// A stand-in harbour for the window while the game's scenes are still empty:
// flat ground towards the camera, water beyond it and a marker box at the
// origin. It goes away once the content loader builds the real scenes.
#pragma once

#include <glm/glm.hpp>

namespace Brackwell::Platform {
class Engine;
class Scene;
}

namespace Brackwell::App {

class PlaceholderHarbourScene {
public:
    static constexpr const char* SceneName = "Placeholder";
    static constexpr glm::vec4 GroundColour{0.78f, 0.72f, 0.52f, 1.0f};
    static constexpr glm::vec4 WaterColour{0.16f, 0.42f, 0.66f, 1.0f};
    static constexpr glm::vec4 MarkerColour{0.85f, 0.2f, 0.15f, 1.0f};

    static void Build(Platform::Scene& scene);
    // Adds the placeholder when nothing in the loaded scenes would be drawn:
    // as its own start-up scene when none is registered, otherwise into the
    // active scene. Returns whether it did.
    static bool AddIfEmpty(Platform::Engine& engine);
};

} // namespace Brackwell::App
