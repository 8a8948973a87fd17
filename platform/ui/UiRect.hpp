// An axis-aligned 2D rectangle by its min and max corners, as rect transforms
// report their extent in local, canvas or screen space.
#pragma once

#include "platform/core/Math.hpp"

namespace Brackwell::Platform {

struct UiRect {
    Vector2 Min{0.0f, 0.0f};
    Vector2 Max{0.0f, 0.0f};

    Vector2 Size() const { return Max - Min; }
    Vector2 Center() const { return (Min + Max) * 0.5f; }
    // Edges count as inside, so adjacent rects leave no gap between them.
    bool Contains(const Vector2& p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
    bool operator==(const UiRect&) const = default;
};

} // namespace Brackwell::Platform
