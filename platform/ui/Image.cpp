/*
 * Stores an image's fill; NaN is tested first because clamping may keep it.
 */
#include "platform/ui/Image.hpp"

#include <cmath>

#include "platform/core/Math.hpp"

namespace Brackwell::Platform {

void Image::SetFillAmount(float amount) {
    _fillAmount = std::isnan(amount) ? 0.0f : Math::Clamp01(amount);
}

} // namespace Brackwell::Platform
