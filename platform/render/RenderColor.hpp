// The renderers keep colours as glm vectors for drawing; content files and
// widgets speak platform Color. These convert between the two.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Color.hpp"

namespace Brackwell::Platform {

constexpr glm::vec4 ToVec4(const Color& c) { return {c.R, c.G, c.B, c.A}; }
constexpr Color ToColor(const glm::vec4& v) { return {v.r, v.g, v.b, v.a}; }

} // namespace Brackwell::Platform
