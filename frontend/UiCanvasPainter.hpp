// Draws the UI canvas over the 3D view: first every active world-space canvas
// (toasts, boards over stations) where the camera sees it, far ones first,
// then every active overlay canvas of the loaded scenes (in load order) and
// then the kept bucket, lower sort orders first, each in hierarchy order so
// later siblings lie above earlier ones. A world-space element is drawn as the
// screen rect around its projected corners, its text scaled with it.
// Images are filled rectangles (a fill amount below 1 fills from the left),
// or, whole ones whose sprite has a vector drawing (SpriteShapes), that drawing;
// texts are drawn with their size, colour and alignment; colours are
// multiplied by every enabled canvas group above them. Each frame the
// screen-covering canvases are told the window's size first, so layout (scaled
// by each canvas's reference resolution) and pointer hits use the same pixels
// the picture does.
//
// platform/ui measures from the bottom-left corner with y up; the window
// (and UiPainter) from the top-left with y down. Collect does the flip.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/UiPainter.hpp"

namespace Brackwell::Platform {
class Engine;
class GameObject;
class IRenderCamera;
class RectTransform;
}

namespace Brackwell::Frontend {

class UiCanvasPainter {
public:
    enum class ItemKind { Rect, Text };

    // One thing to draw, in window pixels (top-left origin).
    struct Item {
        ItemKind Kind = ItemKind::Rect;
        glm::vec2 Min{0.0f};
        glm::vec2 Max{0.0f};
        glm::vec4 Colour{1.0f};
        // Rects: the share filled from the left, and the image's sprite name.
        float Fill = 1;
        std::string Sprite;
        // Texts: the string, its pixel size and where in the rect it sits.
        std::string Text;
        float FontSize = 0;
        TextAlign Horizontal = TextAlign::Centre;
        TextAlign Vertical = TextAlign::Centre;
        // World-space texts float over the busy 3D view rather than a
        // panel: a dark rim keeps them readable on light ground.
        bool Outlined = false;
    };

    // The engine must outlive the painter. Without a camera world-space
    // canvases are not drawn.
    explicit UiCanvasPainter(Platform::Engine& engine, std::shared_ptr<Platform::IRenderCamera> camera = nullptr)
        : _engine(&engine), _camera(std::move(camera)) {}

    // Which canvases a call takes.
    enum class Canvases { All, World, Screen };

    // Sizes the canvases to the window, then returns what to draw, bottom first.
    std::vector<Item> Collect(glm::ivec2 windowSize, Canvases which = Canvases::All) const;
    // Collect, drawn. Matches SceneRenderBridge::UiCanvasPainter. The window
    // paints the world-space canvases and the screen ones apart, with the
    // world's icons and labels between them.
    void Paint(UiPainter& painter, glm::ivec2 windowSize, Canvases which = Canvases::All) const;

private:
    // Window pixels (top-left origin) of an element's rect: its min and max corners.
    using RectOnScreen = std::optional<std::pair<glm::vec2, glm::vec2>>;
    // How one kind of canvas maps its elements onto the window.
    struct Projection {
        std::function<RectOnScreen(const Platform::RectTransform&)> Place;
        bool OutlineText = false;
    };

    void CollectObject(const Platform::GameObject& object, const Projection& projection, std::vector<Item>& items) const;

    Platform::Engine* _engine;
    std::shared_ptr<Platform::IRenderCamera> _camera;
};

} // namespace Brackwell::Frontend
