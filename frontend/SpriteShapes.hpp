// Vector drawings for the sprite names the UI uses while it has no art files:
// a coin, a pointing hand, a settings cog, the joystick's ring and knob,
// product icons (suitcase, pass, crate, fish) and zone icons (a bin, an
// upgrade arrow). Each is drawn with ImGui's draw
// list into an image's rect, kept square and centred, in the image's colour
// with darker and lighter shades of it for detail. Names are matched without
// regard to case and with a trailing "Icon" ignored; other names have no
// shape and stay plain rectangles.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

struct ImDrawList;

namespace Brackwell::Frontend {

enum class SpriteShape { None, Coin, Hand, Cog, Ring, Knob, Suitcase, Pass, Crate, Fish, Bin, Upgrade };

SpriteShape FindSpriteShape(std::string_view spriteName);

// Draws the shape over [min, max] (window pixels, y down). None draws nothing.
void DrawSpriteShape(ImDrawList& drawList, SpriteShape shape, glm::vec2 min, glm::vec2 max, glm::vec4 colour);

} // namespace Brackwell::Frontend
