// Two-dimensional interpolation with a separate factor per axis.
#pragma once

#include "platform/core/Math.hpp"

namespace Brackwell::Utils::Vector2Util {

// (lerp(a.x, b.x, t.x), lerp(a.y, b.y, t.y)), each factor clamped to [0, 1].
Platform::Vector2 PerComponentLerp(const Platform::Vector2& a, const Platform::Vector2& b, const Platform::Vector2& t);

} // namespace Brackwell::Utils::Vector2Util
