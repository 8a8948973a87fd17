// 2D drawing over the 3D pass, in window pixels with the origin at the top
// left: rectangles, partly filled rectangles (progress bars, image fill
// amounts), circles and text. Also hosts plain ImGui windows such as the debug
// panel. Valid only between ImGuiLayer::BeginFrame and EndFrame.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

struct ImDrawList;
struct ImFont;

namespace Brackwell::Frontend {

enum class TextAlign { Start, Centre, End };

// Where a partly filled rectangle starts filling from.
enum class FillOrigin { Left, Right, Bottom, Top };

class UiPainter {
public:
    // Fonts sorted by ascending base size; text picks the smallest one at
    // least as large as asked, so big text is not an upscaled small atlas.
    UiPainter(ImDrawList& drawList, std::vector<ImFont*> fonts);

    void FillRect(glm::vec2 min, glm::vec2 max, glm::vec4 colour, float rounding = 0.0f);
    void StrokeRect(glm::vec2 min, glm::vec2 max, glm::vec4 colour, float thickness = 1.0f,
                    float rounding = 0.0f);
    // Fills the share `amount` (clamped to 0..1) of the rectangle from `origin`.
    // The vector drawing for the sprite name, tinted by colour; false (and
    // nothing drawn) when the name has none.
    bool Sprite(std::string_view spriteName, glm::vec2 min, glm::vec2 max, glm::vec4 colour);
    void FillRectPartial(glm::vec2 min, glm::vec2 max, glm::vec4 colour, float amount,
                         FillOrigin origin = FillOrigin::Left);
    void Circle(glm::vec2 centre, float radius, glm::vec4 colour, bool filled = true,
                float thickness = 1.0f);
    // Places the text box relative to `anchor` by the two alignments (Start is
    // left/top). Returns the box's top-left corner.
    glm::vec2 Text(glm::vec2 anchor, std::string_view text, glm::vec4 colour, float sizePixels,
                   TextAlign horizontal = TextAlign::Start, TextAlign vertical = TextAlign::Start);
    glm::vec2 MeasureText(std::string_view text, float sizePixels) const;

    // A normal ImGui window; `body` runs only while it is expanded and may use
    // any ImGui widget.
    void Panel(const char* title, const std::function<void()>& body);

private:
    ImFont* FontFor(float sizePixels) const;

    ImDrawList* _drawList;
    std::vector<ImFont*> _fonts;
};

} // namespace Brackwell::Frontend
