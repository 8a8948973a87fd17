// Axis flags for tweens that drive only some axes of a vector, and the helper
// that applies them.
#pragma once

#include "platform/core/Math.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

enum class AxisConstraint : int { None = 0, X = 2, Y = 4, Z = 8, All = 2 | 4 | 8 };

constexpr AxisConstraint operator|(AxisConstraint a, AxisConstraint b) {
    return static_cast<AxisConstraint>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool Has(AxisConstraint set, AxisConstraint axis) {
    return (static_cast<int>(set) & static_cast<int>(axis)) != 0;
}

struct Vector3Extension {
    // Each axis flagged in axes takes the modifier's value; the others keep the source's.
    static Platform::Vector3 Modify(Platform::Vector3 source, const Platform::Vector3& modifier, AxisConstraint axes) {
        if (Has(axes, AxisConstraint::X)) source.x = modifier.x;
        if (Has(axes, AxisConstraint::Y)) source.y = modifier.y;
        if (Has(axes, AxisConstraint::Z)) source.z = modifier.z;
        return source;
    }
};

} // namespace Brackwell::Dockmere::ItemsStacking
