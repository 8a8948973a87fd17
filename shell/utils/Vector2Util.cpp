/*
 * Blends x and y independently: a factor below 0 gives a's component and one above 1 gives b's, so
 * neither axis overshoots.
 */
#include "shell/utils/Vector2Util.hpp"

namespace Brackwell::Utils::Vector2Util {

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * Platform::Math::Clamp01(t); }
} // namespace

Platform::Vector2 PerComponentLerp(const Platform::Vector2& a, const Platform::Vector2& b, const Platform::Vector2& t) {
    return {Lerp(a.x, b.x, t.x), Lerp(a.y, b.y, t.y)};
}

} // namespace Brackwell::Utils::Vector2Util
